#include "platform/forms/MessageHelper.h"

#include <QApplication>
#include <QMessageBox>

namespace platform::forms {

namespace {

QString CaptionOr(const QString& caption) {
    return caption.isEmpty() ? QApplication::applicationDisplayName() : caption;
}

class MessageBoxHelper final : public MessageHelper {
public:
    void Error(const QString& text, const QString& caption, QWidget* owner) override {
        QMessageBox::critical(owner, CaptionOr(caption), text);
    }
    void Info(const QString& text, const QString& caption, QWidget* owner) override {
        QMessageBox::information(owner, CaptionOr(caption), text);
    }
    bool Confirm(const QString& question, const QString& caption, QWidget* owner) override {
        return QMessageBox::question(owner, CaptionOr(caption), question,
                                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    }
};

} // namespace

MessageHelper& MessageHelper::Default() {
    static MessageBoxHelper helper;
    return helper;
}

} // namespace platform::forms
