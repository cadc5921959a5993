#include "platform/app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <memory>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/file.h>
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
// Out of descriptors, the listener tries again after this.
constexpr int kRetryMs = 200;
// Further starts queued in the kernel cost the instance no descriptor.
constexpr int kBacklog = 64;
// Between attempts at a full queue or a held lock.
constexpr int kStepMs = 20;

QString ErrnoText(int error = errno) {
    return QString::fromLocal8Bit(std::strerror(error));
}

void Sleep(int ms) {
    ::poll(nullptr, 0, ms);
}

// The folder exists, is a real folder of this user and nobody else may enter it.
bool EnsurePrivateFolder(const QString& path, QString* reason) {
    const QByteArray native = QFile::encodeName(path);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        *reason = QStringLiteral("cannot create %1: %2").arg(path, ErrnoText());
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

// Nobody but this user can create entries in the folder (links to it are followed). A folder
// its group may write to passes only when that is the user's own group, as with a umask of 002.
bool OnlyUserWrites(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::getuid() && (st.st_mode & S_IWOTH) == 0 &&
           ((st.st_mode & S_IWGRP) == 0 || st.st_gid == ::getgid());
}

// The host's name as a folder name, short enough to leave room in a socket address.
QString HostKey() {
    char host[256] = {};
    if (::gethostname(host, sizeof(host) - 1) != 0 || host[0] == '\0')
        return QStringLiteral("localhost");
    const QString key = SingleInstance::DisplayKey(QString::fromLocal8Bit(host));
    if (key.size() <= 20)
        return key;
    const QByteArray digest = QCryptographicHash::hash(host, QCryptographicHash::Sha1).toHex();
    return key.left(11) + QLatin1Char('-') + QString::fromLatin1(digest.left(8));
}

QString HomeFolder() {
    const QString home = QString::fromLocal8Bit(qgetenv("HOME"));
    if (QDir::isAbsolutePath(home))
        return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? QFile::decodeName(user->pw_dir) : QString();
}

// A folder under the user's cache folder, named after the host: a home shared between hosts
// must not mix their instances.
QString CacheRuntimeFolder(QString* reason) {
    QString cache = QString::fromLocal8Bit(qgetenv("XDG_CACHE_HOME"));
    if (!QDir::isAbsolutePath(cache)) {
        const QString home = HomeFolder();
        if (home.isEmpty()) {
            *reason = QStringLiteral("there is no runtime folder (XDG_RUNTIME_DIR) and no home folder");
            return {};
        }
        cache = home + QStringLiteral("/.cache");
    }
    const QByteArray native = QFile::encodeName(cache);
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        *reason = QStringLiteral("cannot create %1: %2").arg(cache, ErrnoText());
        return {};
    }
    if (!OnlyUserWrites(cache)) {
        *reason = QStringLiteral("%1 is not a folder only this user can write to").arg(cache);
        return {};
    }
    const QString parent = cache + QStringLiteral("/quorvel");
    const QString folder = parent + QStringLiteral("/run-") + HostKey();
    if (!EnsurePrivateFolder(parent, reason) || !EnsurePrivateFolder(folder, reason))
        return {};
    return folder;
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

struct Closer {
    int fd;
    ~Closer() {
        if (fd >= 0)
            ::close(fd);
    }
};

enum class Connect {
    Refused,  // nobody listens there
    Answered, // the running instance will come forward
    Silent,   // something listens and gives no answer in time
    Error,    // this start cannot ask
};

// Asks a running instance to activate, with plain sockets: a further start has no application
// object and should not pay for one. Never waits past the deadline.
Connect AskRunningInstance(const QString& socketPath, QString* reason) {
    const QDeadlineTimer deadline(SingleInstance::kHandOverTimeoutMs);
    sockaddr_un address{};
    if (!SocketAddress(socketPath, &address))
        return Connect::Refused;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *reason = QStringLiteral("cannot ask the running instance: %1").arg(ErrnoText());
        return Connect::Error;
    }
    const Closer closer{fd};
    const auto remaining = [&] { return int(std::max<qint64>(deadline.remainingTime(), 0)); };
    while (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EINPROGRESS) {
            pollfd wait{fd, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof(error);
            if (::poll(&wait, 1, remaining()) <= 0 ||
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
                return Connect::Silent;
            break;
        }
        // A full queue: the instance is busy, or stopped and taking nobody.
        if (errno == EAGAIN) {
            if (deadline.hasExpired())
                return Connect::Silent;
            Sleep(std::min(kStepMs, remaining()));
            continue;
        }
        if (errno == ENOENT || errno == ECONNREFUSED)
            return Connect::Refused;
        *reason = QStringLiteral("cannot ask the running instance on %1: %2").arg(socketPath, ErrnoText());
        return Connect::Error;
    }
    const size_t length = std::strlen(SingleInstance::kRequest);
    if (::send(fd, SingleInstance::kRequest, length, MSG_NOSIGNAL) != ssize_t(length))
        return Connect::Silent;
    QByteArray answer;
    pollfd wait{fd, POLLIN, 0};
    while (!answer.endsWith('\n') && answer.size() < kMaxRequest) {
        const int ready = ::poll(&wait, 1, remaining());
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return Connect::Silent;
        char buffer[16];
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (got <= 0)
            return Connect::Silent;
        answer.append(buffer, got);
    }
    return answer == SingleInstance::kAnswer ? Connect::Answered : Connect::Silent;
}

// Clears an entry of the private folder that is nobody's any more: a real folder with what it
// holds, anything else (a file, a link, a socket) by its name.
void RemoveEntry(const QString& path) {
    const QFileInfo entry(path);
    if (entry.isDir() && !entry.isSymLink())
        QDir(path).removeRecursively();
    else
        ::unlink(QFile::encodeName(path).constData());
}

enum class Lock { Taken, Held, Failed };

// Takes the start lock without waiting. The lock is the kernel's on an open file, so it goes
// with its process however that ends: an empty, damaged or left-over file holds nobody up, and
// anything else at the path (in a folder only this user can write to) is replaced.
Lock TryLock(const QString& path, int* lockFd, QString* reason) {
    const QByteArray native = QFile::encodeName(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd =
            ::open(native.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        struct stat st {};
        if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                *lockFd = fd;
                return Lock::Taken;
            }
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                return Lock::Held;
            *reason = QStringLiteral("cannot lock %1: %2").arg(path, ErrnoText(error));
            return Lock::Failed;
        }
        const int error = errno;
        if (fd >= 0)
            ::close(fd);
        else if (error != EISDIR && error != ELOOP && error != ENXIO) {
            *reason = QStringLiteral("cannot open %1: %2").arg(path, ErrnoText(error));
            return Lock::Failed;
        }
        // A folder, a link or a special file is nobody's lock.
        RemoveEntry(path);
    }
    *reason = QStringLiteral("cannot replace %1").arg(path);
    return Lock::Failed;
}

} // namespace

QString SingleInstance::RuntimeFolder(QString* reason) {
    QString unused;
    QString& why = reason ? *reason : unused;
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (QDir::isAbsolutePath(runtime) && OnlyUserWrites(runtime)) {
        const QString folder = runtime + QStringLiteral("/quorvel");
        if (EnsurePrivateFolder(folder, &why))
            return folder;
    }
    // Not a folder under /tmp: any name there can be guessed and taken first by another user.
    return CacheRuntimeFolder(&why);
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
    Unlock();
    if (listenFd_ < 0)
        return;
    delete listenNotifier_;
    ::close(listenFd_);
    ::unlink(QFile::encodeName(socketPath_).constData());
}

void SingleInstance::Unlock() {
    // The file stays: removing it would let a start that opened it lock a file nobody else sees.
    if (lockFd_ >= 0)
        ::close(lockFd_);
    lockFd_ = -1;
}

SingleInstance::Outcome SingleInstance::Start(QString* reason) {
    QString unused;
    QString& why = reason ? *reason : unused;
    if (QFile::encodeName(socketPath_).size() >= qsizetype(sizeof(sockaddr_un::sun_path))) {
        why = QStringLiteral("the instance socket path %1 is longer than a local socket allows (%2 bytes); "
                             "set XDG_RUNTIME_DIR to a shorter folder of this user")
                  .arg(socketPath_)
                  .arg(sizeof(sockaddr_un::sun_path) - 1);
        return Outcome::Failed;
    }
    const auto ask = [&](Outcome* outcome) {
        switch (AskRunningInstance(socketPath_, &why)) {
        case Connect::Answered:
            *outcome = Outcome::HandedOver;
            return true;
        case Connect::Silent:
            why = QStringLiteral("the running instance does not answer on %1").arg(socketPath_);
            *outcome = Outcome::Failed;
            return true;
        case Connect::Error:
            *outcome = Outcome::Failed;
            return true;
        case Connect::Refused:
            return false;
        }
        return false;
    };
    // A running instance is asked without the lock, so any number of further starts at once
    // hand over together.
    Outcome outcome = Outcome::Failed;
    if (ask(&outcome))
        return outcome;
    const QDeadlineTimer lockDeadline(kLockTimeoutMs);
    for (;;) {
        const Lock lock = TryLock(lockPath_, &lockFd_, &why);
        if (lock == Lock::Taken)
            break;
        if (lock == Lock::Failed)
            return Outcome::Failed;
        // Another first start holds it until it listens: hand over as soon as it does.
        if (ask(&outcome))
            return outcome;
        if (lockDeadline.hasExpired()) {
            why = QStringLiteral("another start of the program holds %1 and does not come up").arg(lockPath_);
            return Outcome::Failed;
        }
        Sleep(kStepMs);
    }
    // An instance may have come up between the first question and the lock.
    if (ask(&outcome)) {
        Unlock();
        return outcome;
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
        Unlock();
        return false;
    };
    sockaddr_un address{};
    if (listenFd_ >= 0 || !SocketAddress(socketPath_, &address)) {
        why = QStringLiteral("cannot listen on %1").arg(socketPath_);
        Unlock();
        return false;
    }
    const QByteArray native = QFile::encodeName(socketPath_);
    // Whatever is at the path now was left by an instance that no longer runs.
    RemoveEntry(socketPath_);
    listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0)
        return fail("socket");
    if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        return fail("bind");
    // Only this user may connect, whatever the folder's mode.
    if (::chmod(native.constData(), 0700) != 0 || ::listen(listenFd_, kBacklog) != 0) {
        ::unlink(native.constData());
        return fail("listen");
    }
    listenNotifier_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
    connect(listenNotifier_, &QSocketNotifier::activated, this, &SingleInstance::AcceptPending);
    retry_ = new QTimer(this);
    retry_->setSingleShot(true);
    retry_->setInterval(kRetryMs);
    connect(retry_, &QTimer::timeout, this, &SingleInstance::Resume);
    Unlock();
    return true;
}

void SingleInstance::AcceptPending() {
    while (served_ < kMaxConnections) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            Serve(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        // Out of descriptors or memory: the connection waits in the queue, and the socket stays
        // readable, so watching it now would only spin.
        listenNotifier_->setEnabled(false);
        retry_->start();
        return;
    }
    // All connections taken: the rest wait in the queue until one ends.
    listenNotifier_->setEnabled(false);
}

void SingleInstance::Resume() {
    if (served_ >= kMaxConnections)
        return;
    retry_->stop();
    listenNotifier_->setEnabled(true);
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
    ++served_;
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    const auto connection = std::make_shared<Connection>(fd);
    const auto drop = [this, notifier] {
        if (!notifier->isEnabled())
            return; // dropped already
        notifier->setEnabled(false);
        notifier->deleteLater();
        --served_;
        Resume();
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
