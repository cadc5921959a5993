/*
 * Records what the code under test does to its surroundings, so tests can assert on it without
 * real dialogs or a file manager. A host builds the outputs with callbacks that read and count in
 * the host's own fields, and a message helper that appends each message to a list. The outputs
 * keep pointing into the host, so it has to outlive them.
 */
#pragma once

#include "capture/Settings.h"
#include "capture/editor/ClipOutputs.h"
#include "platform/forms/MessageHelper.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace outputs_test {

class RecordingMessages : public platform::forms::MessageHelper {
public:
    struct Shown {
        QString kind;
        QString text;
        QString caption;
    };

    void Error(const QString& text, const QString& caption, QWidget*) override {
        shown.append({QStringLiteral("error"), text, caption});
    }
    void Info(const QString& text, const QString& caption, QWidget*) override {
        shown.append({QStringLiteral("info"), text, caption});
    }
    bool Confirm(const QString& question, const QString& caption, QWidget*) override {
        shown.append({QStringLiteral("confirm"), question, caption});
        // A test picks the user's reply beforehand; left alone, it is a no.
        return confirmAnswer;
    }

    QList<Shown> shown;
    bool confirmAnswer = false;
};

// An editor stand-in: a selection flag, a render that counts its calls, settings of its own and
// the seams recorded.
struct Host {
    Host() : settings(std::make_unique<capture::Settings>(dir.filePath(QStringLiteral("capture.ini")))) {
        image = QImage(64, 48, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(20, 120, 220));
    }

    // The callbacks read the fields when called, so a test can change the selection, image or
    // choice after this returns.
    capture::ClipOutputs Outputs() {
        capture::ClipOutputs::Services services;
        services.askSaveFileName = [this](QWidget*) {
            ++asked;
            return choice;
        };
        services.showFileInFolder = [this](const QString& path) {
            shownInFolder.append(path);
            return folderShows;
        };
        services.messages = &messages;
        services.settings = settings.get();
        return capture::ClipOutputs(
            nullptr, [this] { return hasSelection; },
            [this] {
                ++renders;
                // With a selection set, a null image here stands for a failed render.
                return hasSelection ? image : QImage();
            },
            std::move(services));
    }

    // Declared before the settings, whose file path is built from it during construction.
    QTemporaryDir dir;
    std::unique_ptr<capture::Settings> settings;
    RecordingMessages messages;
    bool hasSelection = true;
    QImage image;
    int renders = 0;
    int asked = 0;
    // Left empty, it acts as a cancelled dialog.
    std::optional<capture::ClipOutputs::SaveChoice> choice;
    QStringList shownInFolder;
    bool folderShows = true;
};

} // namespace outputs_test
