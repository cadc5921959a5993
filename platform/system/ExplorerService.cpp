#include "platform/system/ExplorerService.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QFileInfo>
#include <QUrl>

namespace platform::system {

namespace {

const QString kService = QStringLiteral("org.freedesktop.FileManager1");
const QString kObjectPath = QStringLiteral("/org/freedesktop/FileManager1");
// Long enough for a file manager to be started by bus activation, short enough not to hang.
constexpr int kCallTimeoutMs = 5000;

bool Offered(const QDBusConnection& bus) {
    QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon)
        return false;
    if (daemon->isServiceRegistered(kService).value())
        return true;
    // A file manager that is not running yet may still be started by the bus.
    QDBusMessage list = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames"));
    const QDBusReply<QStringList> names = bus.call(list, QDBus::Block, kCallTimeoutMs);
    return names.isValid() && names.value().contains(kService);
}

QString StartupId() {
    static QAtomicInt counter;
    return QStringLiteral("%1-%2-%3")
        .arg(QCoreApplication::applicationName().isEmpty() ? QStringLiteral("quorvel")
                                                           : QCoreApplication::applicationName())
        .arg(QCoreApplication::applicationPid())
        .arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

bool ExplorerService::ShowItems(const QString& absolutePath) const {
    QDBusConnection bus =
        busAddress_.isEmpty()
            ? QDBusConnection::sessionBus()
            : QDBusConnection::connectToBus(busAddress_, QStringLiteral("explorer:") + busAddress_);
    if (!bus.isConnected() || !Offered(bus))
        return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kObjectPath, kService, QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(absolutePath).toString(QUrl::FullyEncoded)} << StartupId();
    const QDBusMessage reply = bus.call(call, QDBus::Block, kCallTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

bool ExplorerService::ShowFileInFolder(const QString& path) const {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists())
        return false;
    const QString absolute = file.absoluteFilePath();
    if (ShowItems(absolute))
        return true;
    return launcher_.TryStart(QStringLiteral("xdg-open"), {file.absolutePath()});
}

} // namespace platform::system
