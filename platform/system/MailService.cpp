#include "platform/system/MailService.h"

#include <QFileInfo>

namespace platform::system {

namespace {

// The hand-over tool ends at once with a failure code when it finds no mail program, but may
// also run as long as the mail program it starts; waiting this long tells the two apart.
constexpr std::chrono::milliseconds kWatch(2000);

} // namespace

bool MailService::SendMail(const QStringList& attachments, QWidget* owner) const {
    Q_UNUSED(owner);
    QStringList arguments;
    for (const QString& attachment : attachments) {
        arguments << QStringLiteral("--attach") << QFileInfo(attachment).absoluteFilePath();
    }
    return launcher_.TryStartWatched(QStringLiteral("xdg-email"), arguments, kWatch);
}

} // namespace platform::system
