#include "platform/system/TempFile.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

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

QString LastError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Ours alone: a real directory (not a link to one), owned by this user, closed to everyone else.
bool IsPrivateDirectory(const QString& path, struct stat* out = nullptr) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if (out)
        *out = st;
    return S_ISDIR(st.st_mode) && st.st_uid == ::getuid() && (st.st_mode & 07777) == 0700;
}

// The private directory of this process, reused while the temporary location stays the same.
struct CurrentDirectory {
    QMutex mutex;
    QString base;
    QString path;
};

CurrentDirectory& Current() {
    static CurrentDirectory current;
    return current;
}

QString BaseDirectory() {
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

std::optional<QString> PrivateDirectory(QString* error) {
    CurrentDirectory& current = Current();
    QMutexLocker lock(&current.mutex);
    const QString base = BaseDirectory();
    if (current.base == base && !current.path.isEmpty() && IsPrivateDirectory(current.path))
        return current.path;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString candidate = base + QLatin1Char('/') + QLatin1String(kDirectoryPrefix) + RandomName();
        const QByteArray encoded = QFile::encodeName(candidate);
        if (::mkdir(encoded.constData(), 0700) != 0) {
            if (errno == EEXIST)
                continue;
            if (error)
                *error =
                    QObject::tr("Cannot create a private temporary folder in %1: %2").arg(base, LastError());
            return std::nullopt;
        }
        // The umask may have taken more than asked; the mode must be exactly 0700.
        ::chmod(encoded.constData(), 0700);
        if (!IsPrivateDirectory(candidate)) {
            ::rmdir(encoded.constData());
            if (error)
                *error = QObject::tr("The temporary folder %1 is not private.").arg(candidate);
            return std::nullopt;
        }
        current.base = base;
        current.path = candidate;
        return candidate;
    }
    if (error)
        *error = QObject::tr("Cannot create a private temporary folder in %1.").arg(base);
    return std::nullopt;
}

void ForgetDirectory(const QString& path) {
    CurrentDirectory& current = Current();
    QMutexLocker lock(&current.mutex);
    if (current.path == path)
        current.path.clear();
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
        const std::optional<QString> directory = PrivateDirectory(error);
        if (!directory)
            return std::nullopt;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            const QString path = *directory + QLatin1Char('/') + RandomName() + QLatin1Char('.') + suffix;
            const int fd = ::open(QFile::encodeName(path).constData(),
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (fd >= 0) {
                ::close(fd);
                return TempFile(path);
            }
            if (errno == EEXIST)
                continue;
            if (errno == ENOENT && round == 0) {
                ForgetDirectory(*directory);
                break;
            }
            if (error)
                *error = QObject::tr("Cannot create a temporary file in %1: %2").arg(*directory, LastError());
            return std::nullopt;
        }
    }
    if (error)
        *error = QObject::tr("Cannot create a temporary file.");
    return std::nullopt;
}

int TempFile::CleanUpOld(std::chrono::seconds maxAge) {
    QString own;
    {
        CurrentDirectory& current = Current();
        QMutexLocker lock(&current.mutex);
        own = current.path;
    }
    const std::time_t limit = std::time(nullptr) - std::time_t(maxAge.count());
    const QDir base(BaseDirectory());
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
    : path_(std::move(other.path_)), autoDelete_(other.autoDelete_) {
    other.path_.clear();
}

TempFile& TempFile::operator=(TempFile&& other) noexcept {
    if (this != &other) {
        Remove();
        path_ = std::move(other.path_);
        autoDelete_ = other.autoDelete_;
        other.path_.clear();
    }
    return *this;
}

TempFile::~TempFile() {
    Remove();
}

void TempFile::Remove() {
    if (autoDelete_ && !path_.isEmpty())
        QFile::remove(path_);
    path_.clear();
}

} // namespace platform::system
