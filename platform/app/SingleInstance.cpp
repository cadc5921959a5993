#include "platform/app/SingleInstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QRegularExpression>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::app {

namespace {

// A request longer than this is no request of ours.
constexpr qsizetype kMaxRequest = 64;
// A connection that says nothing is dropped after this.
constexpr int kServeTimeoutMs = 2000;

// The folder exists, is a real folder of this user and nobody else may enter it.
bool EnsurePrivateFolder(const QString& path, QString* reason) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        *reason =
            QStringLiteral("cannot create %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    struct stat st {};
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) {
        *reason = QStringLiteral("%1 is not a folder of this user").arg(path);
        return false;
    }
    if ((st.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0) {
        *reason = QStringLiteral("cannot make %1 private").arg(path);
        return false;
    }
    return true;
}

enum class Connect { Refused, Answered, Silent };

// Asks a running instance to activate, with plain sockets: a further start has no application
// object and should not pay for one.
Connect AskRunningInstance(const QString& socketPath) {
    const QByteArray native = QFile::encodeName(socketPath);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.size() >= qsizetype(sizeof(address.sun_path)))
        return Connect::Refused;
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Connect::Refused;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return Connect::Refused;
    const size_t length = std::strlen(SingleInstance::kRequest);
    if (::send(fd, SingleInstance::kRequest, length, MSG_NOSIGNAL) != ssize_t(length))
        return Connect::Silent;
    QByteArray answer;
    pollfd wait{fd, POLLIN, 0};
    while (!answer.endsWith('\n') && answer.size() < kMaxRequest) {
        if (::poll(&wait, 1, SingleInstance::kAnswerTimeoutMs) <= 0)
            return Connect::Silent;
        char buffer[16];
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got <= 0)
            return Connect::Silent;
        answer.append(buffer, got);
    }
    return answer == SingleInstance::kAnswer ? Connect::Answered : Connect::Silent;
}

} // namespace

QString SingleInstance::RuntimeFolder(QString* reason) {
    QString unused;
    QString& why = reason ? *reason : unused;
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    QString base;
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir() &&
        QFileInfo(runtime).ownerId() == ::getuid())
        base = runtime;
    else {
        base = QDir::tempPath() + QStringLiteral("/quorvel-runtime-%1").arg(::getuid());
        if (!EnsurePrivateFolder(base, &why))
            return {};
    }
    const QString folder = base + QStringLiteral("/quorvel");
    if (!EnsurePrivateFolder(folder, &why))
        return {};
    return folder;
}

QString SingleInstance::DisplayKey(const QString& display) {
    QString key = display;
    // The screen number after the display number names no other server.
    static const QRegularExpression screen(QStringLiteral("(:\\d+)\\.\\d+$"));
    key.replace(screen, QStringLiteral("\\1"));
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    key.replace(unsafe, QStringLiteral("_"));
    return key.isEmpty() ? QStringLiteral("_") : key;
}

SingleInstance::SingleInstance(const QString& folder, const QString& key)
    : socketPath_(folder + QStringLiteral("/instance-%1.socket").arg(key)),
      lockPath_(folder + QStringLiteral("/instance-%1.lock").arg(key)) {}

SingleInstance::~SingleInstance() {
    if (server_)
        server_->close(); // removes the socket file
}

SingleInstance::Outcome SingleInstance::Start(QString* reason) {
    QString unused;
    QString& why = reason ? *reason : unused;
    if (QFile::encodeName(socketPath_).size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
        why = QStringLiteral("the instance socket path is too long: %1").arg(socketPath_);
        return Outcome::Failed;
    }
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // A lock is stale only when its process is gone, never for its age: a first start may be slow.
    lock_->setStaleLockTime(0);
    if (!lock_->tryLock(kLockTimeoutMs)) {
        why = QStringLiteral("another start of the program holds %1").arg(lockPath_);
        lock_.reset();
        return Outcome::Failed;
    }
    switch (AskRunningInstance(socketPath_)) {
    case Connect::Answered:
        lock_.reset();
        return Outcome::HandedOver;
    case Connect::Silent:
        why = QStringLiteral("the running instance does not answer");
        lock_.reset();
        return Outcome::Failed;
    case Connect::Refused:
        break;
    }
    return Outcome::First;
}

bool SingleInstance::Listen(QString* reason) {
    QString unused;
    QString& why = reason ? *reason : unused;
    // Whatever is at the path now is the socket of an instance that no longer runs.
    QLocalServer::removeServer(socketPath_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    const bool listening = server_->listen(socketPath_);
    if (!listening)
        why = QStringLiteral("cannot listen on %1: %2").arg(socketPath_, server_->errorString());
    else
        connect(server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = server_->nextPendingConnection())
                Serve(socket);
        });
    lock_.reset();
    return listening;
}

void SingleInstance::Serve(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kServeTimeoutMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        QByteArray request = socket->peek(kMaxRequest + 1);
        if (!request.contains('\n')) {
            if (request.size() > kMaxRequest)
                socket->abort();
            return;
        }
        request = socket->readAll();
        if (request != kRequest) {
            socket->abort();
            return;
        }
        socket->write(kAnswer);
        socket->flush();
        socket->disconnectFromServer();
        emit Activated();
    });
}

} // namespace platform::app
