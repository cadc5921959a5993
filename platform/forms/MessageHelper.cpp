#include "platform/forms/MessageHelper.h"

#include <QApplication>
#include <QMessageBox>

namespace platform::forms {

namespace {

QString CaptionOr(const QString& caption) {
    return caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
}

// The button chosen. Modal to its owner only, as the program's modal forms are: application
// modality would also block the tray icon and every other window for as long as the box waits,
// perhaps forgotten behind other windows.
int Ask(QMessageBox::Icon icon, const QString& caption, const QString& text,
        QMessageBox::StandardButtons buttons, QWidget* owner) {
    QMessageBox box(icon, CaptionOr(caption), text, buttons, owner);
    box.setWindowModality(Qt::WindowModal);
    return box.exec();
}

class MessageBoxHelper final : public MessageHelper {
public:
    void Error(const QString& text, const QString& caption, QWidget* owner) override {
        Ask(QMessageBox::Critical, caption, text, QMessageBox::Ok, owner);
    }
    void Info(const QString& text, const QString& caption, QWidget* owner) override {
        Ask(QMessageBox::Information, caption, text, QMessageBox::Ok, owner);
    }
    bool Confirm(const QString& question, const QString& caption, QWidget* owner) override {
        return Ask(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No, owner) ==
               QMessageBox::Yes;
    }
};

} // namespace

MessageHelper& MessageHelper::Default() {
    static MessageBoxHelper helper;
    return helper;
}

} // namespace platform::forms
