#include "platform/app/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>

#include <memory>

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

// False when the path does not fit.
bool SocketAddress(const QString& socketPath, sockaddr_un* address) {
    const QByteArray native = QFile::encodeName(socketPath);
    *address = sockaddr_un{};
    address->sun_family = AF_UNIX;
    if (native.size() >= qsizetype(sizeof(address->sun_path)))
        return false;
    std::memcpy(address->sun_path, native.constData(), size_t(native.size()));
    return true;
}

QString ErrnoText() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

enum class Connect { Refused, Answered, Silent };

// Asks a running instance to activate, with plain sockets: a further start has no application
// object and should not pay for one.
Connect AskRunningInstance(const QString& socketPath) {
    sockaddr_un address{};
    if (!SocketAddress(socketPath, &address))
        return Connect::Refused;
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
    // "unix:N" is the local socket that ":N" names.
    if (key.startsWith(QLatin1String("unix:")))
        key.remove(0, 4);
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    key.replace(unsafe, QStringLiteral("_"));
    return key.isEmpty() ? QStringLiteral("_") : key;
}

SingleInstance::SingleInstance(const QString& folder, const QString& key)
    : socketPath_(folder + QStringLiteral("/instance-%1.socket").arg(key)),
      lockPath_(folder + QStringLiteral("/instance-%1.lock").arg(key)) {}

SingleInstance::~SingleInstance() {
    if (listenFd_ < 0)
        return;
    delete listenNotifier_;
    ::close(listenFd_);
    ::unlink(QFile::encodeName(socketPath_).constData());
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
    const auto fail = [&](const char* what) {
        why = QStringLiteral("cannot listen on %1: %2 failed: %3")
                  .arg(socketPath_, QLatin1String(what), ErrnoText());
        if (listenFd_ >= 0)
            ::close(listenFd_);
        listenFd_ = -1;
        lock_.reset();
        return false;
    };
    sockaddr_un address{};
    if (listenFd_ >= 0 || !SocketAddress(socketPath_, &address)) {
        why = QStringLiteral("cannot listen on %1").arg(socketPath_);
        lock_.reset();
        return false;
    }
    const QByteArray native = QFile::encodeName(socketPath_);
    // Whatever is at the path now is the socket of an instance that no longer runs.
    ::unlink(native.constData());
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0)
        return fail("socket");
    if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return fail("bind");
    // Only this user may connect, whatever the folder's mode.
    if (::chmod(native.constData(), 0700) != 0 || ::listen(listenFd_, 8) != 0) {
        ::unlink(native.constData());
        return fail("listen");
    }
    listenNotifier_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
    connect(listenNotifier_, &QSocketNotifier::activated, this, &SingleInstance::AcceptPending);
    lock_.reset();
    return true;
}

void SingleInstance::AcceptPending() {
    for (;;) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            return; // EAGAIN: none left; anything else: the next connection may do better
        Serve(fd);
    }
}

void SingleInstance::Serve(int fd) {
    // One connection: its request, read as it comes, and the socket closed once on every way out.
    struct Connection {
        explicit Connection(int socket) : fd(socket) {}
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection() { ::close(fd); }
        const int fd;
        QByteArray request;
    };
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    const auto connection = std::make_shared<Connection>(fd);
    const auto drop = [notifier] {
        notifier->setEnabled(false);
        notifier->deleteLater();
    };
    QTimer::singleShot(kServeTimeoutMs, notifier, drop);
    // The notifier's slot holds the connection: it goes, and closes the socket, with the notifier.
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier, drop, c = connection] {
        char buffer[kMaxRequest + 1];
        const ssize_t got = ::read(c->fd, buffer, sizeof(buffer));
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (got <= 0) {
            drop();
            return;
        }
        c->request.append(buffer, got);
        if (!c->request.contains('\n')) {
            if (c->request.size() > kMaxRequest)
                drop();
            return;
        }
        if (c->request != kRequest) {
            drop();
            return;
        }
        const size_t length = std::strlen(kAnswer);
        (void)!::send(c->fd, kAnswer, length, MSG_NOSIGNAL);
        drop();
        emit Activated();
    });
}

} // namespace platform::app
