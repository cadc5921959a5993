#include "platform/system/TempFile.h"

#include "platform/system/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {

namespace {

// Every private directory starts so; CleanUpOld recognises earlier ones by it.
constexpr char kDirectoryPrefix[] = "quorvel-";
constexpr int kAttempts = 16;

QString RandomName() {
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name;
    for (int i = 0; i < 16; ++i)
        name += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet - 1))]);
    return name;
}

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Ours alone: a directory owned by this user, closed to everyone else.
bool IsPrivate(const struct stat& st) {
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 07777) == 0700;
}

// A real directory (not a link to one) that is private.
bool IsPrivateDirectory(const QString& path, struct stat* out = nullptr) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (out)
        *out = st;
    return IsPrivate(st);
}

// Why a folder may not hold our private directories, or empty when it may: whoever can rename
// its entries can swap our directory for a link to their own.
QString UnsafeBaseReason(const struct stat& st) {
    if (!S_ISDIR(st.st_mode))
        return QObject::tr("it is not a folder");
    if (st.st_uid != ::getuid() && st.st_uid != 0)
        return QObject::tr("it belongs to another user");
    if ((st.st_mode & (S_IWGRP | S_IWOTH)) && !(st.st_mode & S_ISVTX))
        return QObject::tr("other users may rename what is in it");
    return {};
}

struct Base {
    QString path;
    FileDescriptor fd;
};

// Opens a candidate folder and checks what was opened. Empty reason: usable.
std::optional<Base> OpenBase(const QString& path, QString* reason) {
    FileDescriptor fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.Valid()) {
        *reason = Reason(errno);
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0) {
        *reason = Reason(errno);
        return std::nullopt;
    }
    *reason = UnsafeBaseReason(st);
    if (!reason->isEmpty())
        return std::nullopt;
    return Base{path, std::move(fd)};
}

// The folder that holds our private directories: TMPDIR when it names a folder, else /tmp; the
// user's runtime folder when that one is open to others.
std::optional<Base> ChooseBase(QString* error) {
    QString temporary = QDir::cleanPath(qEnvironmentVariable("TMPDIR"));
    if (temporary.isEmpty() || temporary == QLatin1String(".") || !QFileInfo(temporary).isDir())
        temporary = QStringLiteral("/tmp");
    QString reason;
    if (std::optional<Base> base = OpenBase(temporary, &reason))
        return base;
    const QString unsafe =
        QObject::tr("The temporary folder %1 cannot be used: %2.").arg(Shown(temporary), reason);
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) {
        if (error)
            *error = unsafe + QLatin1Char(' ') +
                     QObject::tr("There is no runtime folder (XDG_RUNTIME_DIR) to use instead.");
        return std::nullopt;
    }
    if (std::optional<Base> base = OpenBase(runtime, &reason))
        return base;
    if (error)
        *error = unsafe + QLatin1Char(' ') +
                 QObject::tr("The runtime folder %1 cannot be used either: %2.").arg(Shown(runtime), reason);
    return std::nullopt;
}

// The private directory of this process, kept open and reused while the base stays the same.
struct CurrentDirectory {
    QMutex mutex;
    QString base;
    QString path;
    FileDescriptor fd;
};

CurrentDirectory& Current() {
    static CurrentDirectory current;
    return current;
}

// Still ours, still private, not removed, and still what its path names (other programs open
// our files by path).
bool StillUsable(const CurrentDirectory& current) {
    struct stat held {};
    struct stat named {};
    return current.fd.Valid() && ::fstat(current.fd.Get(), &held) == 0 && held.st_nlink > 0 &&
           IsPrivate(held) && IsPrivateDirectory(current.path, &named) && named.st_dev == held.st_dev &&
           named.st_ino == held.st_ino;
}

// A duplicate of the handle of the private directory, and its path.
std::optional<std::pair<QString, FileDescriptor>> PrivateDirectory(QString* error) {
    std::optional<Base> base = ChooseBase(error);
    if (!base)
        return std::nullopt;
    CurrentDirectory& current = Current();
    QMutexLocker lock(&current.mutex);
    const auto handOut = [&current]() -> std::optional<std::pair<QString, FileDescriptor>> {
        FileDescriptor copy(::fcntl(current.fd.Get(), F_DUPFD_CLOEXEC, 0));
        if (!copy.Valid())
            return std::nullopt;
        return std::make_pair(current.path, std::move(copy));
    };
    if (current.base == base->path && StillUsable(current))
        return handOut();
    current.fd.Reset();
    current.path.clear();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString name = QLatin1String(kDirectoryPrefix) + RandomName();
        const QByteArray encoded = QFile::encodeName(name);
        if (::mkdirat(base->fd.Get(), encoded.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            if (error)
                *error = QObject::tr("Cannot create a private temporary folder in %1: %2")
                             .arg(Shown(base->path), Reason(errno));
            return std::nullopt;
        }
        FileDescriptor fd(
            ::openat(base->fd.Get(), encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat st {};
        // The umask may have taken more than asked; the mode must be exactly 0700. The checks are
        // on the directory opened, whatever its name now leads to.
        if (fd.Valid())
            ::fchmod(fd.Get(), 0700);
        if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !IsPrivate(st)) {
            ::unlinkat(base->fd.Get(), encoded.constData(), AT_REMOVEDIR);
            if (error)
                *error = QObject::tr("The temporary folder %1 is not private.")
                             .arg(Shown(base->path + u'/' + name));
            return std::nullopt;
        }
        current.base = base->path;
        current.path = base->path + QLatin1Char('/') + name;
        current.fd = std::move(fd);
        return handOut();
    }
    if (error)
        *error = QObject::tr("Cannot create a private temporary folder in %1.").arg(Shown(base->path));
    return std::nullopt;
}

} // namespace

std::optional<TempFile> TempFile::Create(const QString& extension, QString* error) {
    QString suffix = extension;
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    static const QRegularExpression valid(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9]{1,16}")));
    if (!valid.match(suffix).hasMatch()) {
        if (error)
            *error = QObject::tr("\"%1\" is not a valid file extension.").arg(extension);
        return std::nullopt;
    }
    // Files that earlier runs left for other programs go once per process, at its first use.
    static std::once_flag cleanUp;
    std::call_once(cleanUp, [] { CleanUpOld(); });
    // A second round covers a directory that another run's clean-up removed meanwhile.
    for (int round = 0; round < 2; ++round) {
        std::optional<std::pair<QString, FileDescriptor>> directory = PrivateDirectory(error);
        if (!directory)
            return std::nullopt;
        const auto& [directoryPath, directoryFd] = *directory;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const QString name = RandomName() + QLatin1Char('.') + suffix;
            const QByteArray encoded = QFile::encodeName(name);
            const int fd = ::openat(directoryFd.Get(), encoded.constData(),
                                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0)
                return TempFile(directoryPath + QLatin1Char('/') + name, encoded, directory->second.Release(),
                                fd);
            if (errno == EEXIST)
                continue;
            if (errno == ENOENT && round == 0)
                break; // removed meanwhile: the next round makes a new one
            if (error)
                *error = QObject::tr("Cannot create a temporary file in %1: %2")
                             .arg(Shown(directoryPath), Reason(errno));
            return std::nullopt;
        }
    }
    if (error)
        *error = QObject::tr("Cannot create a temporary file.");
    return std::nullopt;
}

int TempFile::CleanUpOld(std::chrono::seconds maxAge) {
    std::optional<Base> chosen = ChooseBase(nullptr);
    if (!chosen)
        return 0;
    QString own;
    {
        CurrentDirectory& current = Current();
        QMutexLocker lock(&current.mutex);
        own = current.path;
    }
    const std::time_t limit = std::time(nullptr) - std::time_t(maxAge.count());
    const QDir base(chosen->path);
    int removed = 0;
    const QStringList names =
        base.entryList({QLatin1String(kDirectoryPrefix) + QLatin1Char('*')},
                       QDir::Dirs | QDir::NoSymLinks | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString directory = base.filePath(name);
        struct stat dirStat {};
        if (directory == own || !IsPrivateDirectory(directory, &dirStat))
            continue;
        const QStringList files =
            QDir(directory).entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString& file : files) {
            const QByteArray path = QFile::encodeName(directory + QLatin1Char('/') + file);
            struct stat st {};
            if (::lstat(path.constData(), &st) != 0 || S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
                continue;
            if (st.st_mtime < limit && ::unlink(path.constData()) == 0)
                ++removed;
        }
        // A directory still in use by a running instance has been touched recently; leave it.
        if (dirStat.st_mtime < limit)
            ::rmdir(QFile::encodeName(directory).constData());
    }
    return removed;
}

TempFile::TempFile(TempFile&& other) noexcept
    : path_(std::move(other.path_)), name_(std::move(other.name_)),
      directoryFd_(std::exchange(other.directoryFd_, -1)), fd_(std::exchange(other.fd_, -1)),
      autoDelete_(other.autoDelete_) {
    other.path_.clear();
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    if (this != &other) {
        Release();
        path_ = std::move(other.path_);
        name_ = std::move(other.name_);
        directoryFd_ = std::exchange(other.directoryFd_, -1);
        fd_ = std::exchange(other.fd_, -1);
        autoDelete_ = other.autoDelete_;
        other.path_.clear();
    }
    return *this;
}

TempFile::~TempFile() {
    Release();
}

void TempFile::Release() {
    // Removed where it was created, whatever the path leads to by now.
    if (autoDelete_ && directoryFd_ >= 0 && !name_.isEmpty())
        ::unlinkat(directoryFd_, name_.constData(), 0);
    if (fd_ >= 0)
        ::close(fd_);
    if (directoryFd_ >= 0)
        ::close(directoryFd_);
    fd_ = directoryFd_ = -1;
    path_.clear();
    name_.clear();
}

} // namespace platform::system
