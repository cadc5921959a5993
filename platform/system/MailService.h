#pragma once

#include "platform/system/ProgramLauncher.h"

#include <QStringList>

class QWidget;

namespace platform::system {

// Hands files to the user's mail program, which composes a new message with them attached.
class MailService {
public:
    MailService() = default;
    explicit MailService(ProgramLauncher launcher) : launcher_(std::move(launcher)) {}

    // True when a mail program could be started. False when no mail hand-over is installed, when
    // none of the user's mail programs is found, or an attachment is not there; the caller tells
    // the user. The owner is not used: the mail program opens its own window.
    [[nodiscard]] bool SendMail(const QStringList& attachments, QWidget* owner) const;

private:
    ProgramLauncher launcher_;
};

} // namespace platform::system
