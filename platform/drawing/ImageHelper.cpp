#include "platform/drawing/ImageHelper.h"

#include "platform/drawing/GifWriter.h"
#include "platform/drawing/PngWriter.h"
#include "platform/system/FileDescriptor.h"
#include "platform/system/RegularFileReader.h"
#include "platform/system/TempFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::drawing {

namespace {

constexpr int kMaxLinks = 40; // as the kernel allows in one path
constexpr int kAttempts = 16;

QByteArray QtFormatName(ImageFormat format) {
    switch (format) {
    case ImageFormat::Bmp:
        return "bmp";
    case ImageFormat::Jpeg:
        return "jpeg";
    case ImageFormat::Png:
        return "png";
    case ImageFormat::Gif:
        break;
    }
    return {};
}

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

Status CannotWrite(const QString& path, const QString& reason) {
    return Status::Error(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

// The BMP writer puts the file's size in a signed 32-bit field and writes 24 bits a pixel, rows
// padded to 4 bytes; a larger image fails inside it without a reason.
Status FitsBmp(const QImage& image) {
    const qint64 row = (qint64(image.width()) * 24 + 31) / 32 * 4;
    const qint64 bytes = 54 + row * image.height();
    if (bytes <= std::numeric_limits<std::int32_t>::max())
        return Status::Ok();
    return Status::Error(
        QStringLiteral("The image of %1 x %2 pixels is too large for the BMP format, whose files "
                       "hold at most 2 GiB; save it as PNG instead.")
            .arg(image.width())
            .arg(image.height()));
}

Status Encode(const QImage& image, QIODevice& device, ImageFormat format, int quality) {
    if (format == ImageFormat::Gif)
        return GifWriter::Write(image, device);
    if (format == ImageFormat::Png)
        return PngWriter::Write(image, device, quality);
    if (format == ImageFormat::Bmp)
        if (Status fits = FitsBmp(image); !fits)
            return fits;
    QImageWriter writer(&device, QtFormatName(format));
    writer.setQuality(quality);
    if (!writer.write(image))
        return Status::Error(writer.errorString());
    return Status::Ok();
}

// Encodes into the open file fd and makes it reach the disk.
Status WriteThrough(int fd, const QImage& image, ImageFormat format, int quality, const QString& path) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    QFile file;
    if (copy < 0 || !file.open(copy, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        const int error = errno;
        if (copy >= 0)
            ::close(copy);
        return CannotWrite(path, Reason(error));
    }
    const Status encoded = Encode(image, file, format, quality);
    if (!encoded)
        return CannotWrite(path, encoded.message());
    // Checked before the rename: a write that fails while the buffer is flushed (disk full)
    // must not replace the old file with a truncated one.
    if (!file.flush())
        return CannotWrite(path, file.errorString());
    if (::fsync(fd) != 0)
        return CannotWrite(path, Reason(errno));
    return Status::Ok();
}

// The kernel's rule for links in shared folders (fs.protected_symlinks): in a sticky folder that
// everyone may write to, a link is followed only by its owner or when the folder's owner made it.
bool MayFollow(const struct stat& link, const struct stat& folder) {
    const bool shared = (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
    return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// The file a save to path replaces: path itself, or where its links lead.
Status ResolveTarget(const QString& path, QString* target) {
    QString current = QFileInfo(path).absoluteFilePath();
    for (int depth = 0; depth < kMaxLinks; ++depth) {
        struct stat link {};
        if (::lstat(QFile::encodeName(current).constData(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            *target = current;
            return Status::Ok();
        }
        const QString folder = QFileInfo(current).absolutePath();
        struct stat dir {};
        if (::stat(QFile::encodeName(folder).constData(), &dir) == 0 && !MayFollow(link, dir))
            return CannotWrite(
                path, QStringLiteral("it is a link that another user placed in the shared folder %1.")
                          .arg(QDir::toNativeSeparators(folder)));
        QByteArray buffer(PATH_MAX, Qt::Uninitialized);
        const ssize_t length =
            ::readlink(QFile::encodeName(current).constData(), buffer.data(), buffer.size());
        if (length < 0)
            return CannotWrite(path, Reason(errno));
        buffer.truncate(length);
        current = QDir::cleanPath(QDir(folder).absoluteFilePath(QFile::decodeName(buffer)));
    }
    return CannotWrite(path, Reason(ELOOP));
}

} // namespace

Status ImageHelper::Save(const QImage& image, const QString& path, ImageFormat format, int quality) {
    if (image.isNull())
        return Status::Error(QStringLiteral("There is no image to save."));
    if (path.isEmpty())
        return Status::Error(QStringLiteral("No file name was given for the image."));
    if (quality < -1 || quality > 100)
        return Status::Error(QStringLiteral("The image quality must lie between 0 and 100."));
    QString target;
    if (Status resolved = ResolveTarget(path, &target); !resolved)
        return resolved;
    const QFileInfo info(target);
    if (info.isDir())
        return CannotWrite(path, QStringLiteral("it is a folder."));

    system::FileDescriptor folder(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.Valid())
        return CannotWrite(path, Reason(errno));
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat existing {};
    const bool replaces = ::fstatat(folder.Get(), name.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISREG(existing.st_mode);

    // The temporary name is short whatever the target's length, so that a name of up to 255
    // bytes can still be replaced; hidden, and made exclusively.
    system::FileDescriptor file;
    QByteArray temporary;
    for (int attempt = 0; attempt < kAttempts && !file.Valid(); ++attempt) {
        temporary = ".quorvel-" + QByteArray::number(QRandomGenerator::system()->generate64(), 36) + ".tmp";
        // A new file takes the umask's mode; a replaced one gets its old mode at the end.
        file.Reset(::openat(folder.Get(), temporary.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, replaces ? 0600 : 0666));
        if (!file.Valid() && errno != EEXIST)
            return CannotWrite(path, Reason(errno));
    }
    if (!file.Valid())
        return CannotWrite(path, Reason(EEXIST));

    Status status = WriteThrough(file.Get(), image, format, quality, path);
    if (status && replaces && ::fchmod(file.Get(), existing.st_mode & 07777) != 0)
        status = CannotWrite(path, Reason(errno));
    if (status && ::renameat(folder.Get(), temporary.constData(), folder.Get(), name.constData()) != 0)
        status = CannotWrite(path, Reason(errno));
    if (!status)
        ::unlinkat(folder.Get(), temporary.constData(), 0);
    return status;
}

Status ImageHelper::Save(const QImage& image, system::TempFile& file, ImageFormat format, int quality) {
    if (image.isNull())
        return Status::Error(QStringLiteral("There is no image to save."));
    if (quality < -1 || quality > 100)
        return Status::Error(QStringLiteral("The image quality must lie between 0 and 100."));
    const int fd = file.Descriptor();
    if (fd < 0 || ::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0)
        return CannotWrite(file.FullPath(), Reason(fd < 0 ? EBADF : errno));
    const Status status = WriteThrough(fd, image, format, quality, file.FullPath());
    // No half-written image is left for a program to open; the first failure is the one told.
    if (!status && ::ftruncate(fd, 0) != 0)
        return status;
    return status;
}

Status ImageHelper::Save(const QImage& image, const QString& path, int quality) {
    const auto format = ImageFormats::FromFileName(path);
    if (!format)
        return Status::Error(
            QStringLiteral("Cannot tell the image type of %1 from its extension; use .png, .jpg, "
                           ".bmp or .gif.")
                .arg(QFileInfo(path).fileName()));
    return Save(image, path, *format, quality);
}

QImage ImageHelper::Load(const QString& path, QString* error) {
    const system::RegularFileReader::Result file = system::RegularFileReader::Read(path, MaxImageFileBytes);
    if (!file.ok()) {
        if (error)
            *error = file.message;
        return {};
    }
    QBuffer buffer;
    buffer.setData(file.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull() && error)
        *error =
            QStringLiteral("Cannot read %1: %2").arg(QDir::toNativeSeparators(path), reader.errorString());
    return image;
}

QIcon ImageHelper::ToIcon(const QImage& image, bool squareTransparent) {
    if (image.isNull())
        return {};
    if (!squareTransparent || image.width() == image.height())
        return QIcon(QPixmap::fromImage(image));
    const int side = qMax(image.width(), image.height());
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    painter.drawImage((side - image.width()) / 2, (side - image.height()) / 2, image);
    painter.end();
    return QIcon(QPixmap::fromImage(square));
}

} // namespace platform::drawing
