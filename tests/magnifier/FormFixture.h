#pragma once

#include "magnifier/MagnifierForm.h"
#include "magnifier/Settings.h"
#include "platform/forms/MessageHelper.h"
#include "platform/forms/TrayIconRecorder.h"
#include "tests/magnifier/FakeDesktop.h"
#include "tests/magnifier/FakeScreen.h"
#include "tests/support/RecordingMessages.h"

#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace magnifier_tests {

// A magnifier window over a fake desktop, a fake screen, a recording tray icon and settings in a
// file of the test's own. The fakes live here, so they outlive the window.
class MagnifierFormFixture : public ::testing::Test {
protected:
    QString IniPath() const { return dir.filePath(QStringLiteral("magnifier.ini")); }

    // Keys written into the store before the window is made.
    void Store(const QString& key, const QString& value) {
        QSettings store(IniPath(), QSettings::IniFormat);
        store.setValue(key, value);
    }

    magnifier::MagnifierForm* Open(bool show = true) {
        settings = std::make_unique<magnifier::Settings>(IniPath());
        auto desktop = std::make_unique<FakeDesktop>(monitors);
        desktopView = desktop.get();
        auto screen = std::make_unique<FakeScreen>(desktop->VirtualScreenBounds());
        screenView = screen.get();
        auto tray = std::make_unique<platform::forms::TrayIconRecorder>();
        trayView = tray.get();
        form = new magnifier::MagnifierForm({std::move(desktop), std::move(screen), std::move(tray),
                                             settings.get(), &messages, [this] { ++raises; }});
        if (show)
            form->show();
        return form;
    }

    void TearDown() override { delete form.data(); }

    QLineEdit* Box(const char* name) const {
        return form->NotifyMenu()->findChild<QLineEdit*>(QLatin1String(name));
    }
    QAction* Entry(const char* name) const {
        return form->NotifyMenu()->findChild<QAction*>(QLatin1String(name));
    }
    QStringList Ticked() const {
        QStringList names;
        for (QAction* a : form->NotifyMenu()->findChildren<QAction*>())
            if (a->isChecked())
                names.append(a->objectName());
        names.sort();
        return names;
    }
    // Types into a box as the user does: a key at a time at the caret.
    void Type(const char* box, const QString& text) {
        QLineEdit* edit = Box(box);
        edit->setText(QString());
        for (const QChar c : text)
            edit->insert(QString(c));
    }

    QTemporaryDir dir;
    QList<QRect> monitors{QRect(0, 0, 1920, 1080)};
    std::unique_ptr<magnifier::Settings> settings;
    testing_support::RecordingMessages messages;
    FakeDesktop* desktopView = nullptr;
    FakeScreen* screenView = nullptr;
    platform::forms::TrayIconRecorder* trayView = nullptr;
    int raises = 0; // the window's raises to the top
    QPointer<magnifier::MagnifierForm> form;
};

} // namespace magnifier_tests
