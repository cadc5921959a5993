#include "platform/system/RegularFileReader.h"

#include <QDir>
#include <QFile>
#include <QObject>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {

namespace {

RegularFileReader::Result Failure(RegularFileReader::Problem problem, const QString& path,
                                  const QString& reason) {
    RegularFileReader::Result result;
    result.problem = problem;
    result.message = QObject::tr("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), reason);
    return result;
}

QString SystemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString TooLargeReason(qint64 maxBytes) {
    return QObject::tr("the file is larger than %1 MiB.").arg(maxBytes >> 20);
}

} // namespace

RegularFileReader::Result RegularFileReader::Read(const QString& path, qint64 maxBytes) {
    using P = Problem;
    if (path.isEmpty())
        return Failure(P::Missing, path, QObject::tr("no file name was given."));
    // Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer; the
    // type is checked on what was opened, not on the name.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        return Failure(error == ENOENT ? P::Missing : P::Unreadable, path, SystemReason(error));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return Failure(P::Unreadable, path, SystemReason(errno));
    if (!S_ISREG(st.st_mode))
        return Failure(P::NotARegularFile, path,
                       S_ISDIR(st.st_mode) ? QObject::tr("it is a folder.")
                                           : QObject::tr("it is not a regular file."));
    if (st.st_size > maxBytes)
        return Failure(P::TooLarge, path, TooLargeReason(maxBytes));

    Result result;
    result.bytes.resize(qsizetype(st.st_size));
    qint64 filled = 0;
    // One byte past the cap tells a file that grew since fstat from one that ends there.
    char probe = 0;
    for (;;) {
        char* into = filled < result.bytes.size() ? result.bytes.data() + filled : &probe;
        const qint64 room = filled < result.bytes.size() ? result.bytes.size() - filled : 1;
        const ssize_t got = ::read(fd, into, std::size_t(room));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return Failure(P::Unreadable, path, SystemReason(errno));
        }
        if (got == 0)
            break;
        if (into == &probe) {
            // Longer than fstat said: read on, in steps, up to the cap.
            if (result.bytes.size() >= maxBytes)
                return Failure(P::TooLarge, path, TooLargeReason(maxBytes));
            const qsizetype grown = qsizetype(std::min<qint64>(maxBytes, result.bytes.size() * 2 + 4096));
            result.bytes.resize(grown);
            result.bytes[filled] = probe;
        }
        filled += got;
    }
    result.bytes.resize(qsizetype(filled));
    return result;
}

} // namespace platform::system
