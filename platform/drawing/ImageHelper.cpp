#include "platform/drawing/ImageHelper.h"

#include "platform/drawing/GifWriter.h"
#include "platform/system/RegularFileReader.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QSaveFile>

#include <cstdint>
#include <limits>

namespace platform::drawing {

namespace {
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
} // namespace

Status ImageHelper::Save(const QImage& image, const QString& path, ImageFormat format, int quality) {
    if (image.isNull())
        return Status::Error(QStringLiteral("There is no image to save."));
    if (path.isEmpty())
        return Status::Error(QStringLiteral("No file name was given for the image."));
    if (quality < -1 || quality > 100)
        return Status::Error(QStringLiteral("The image quality must lie between 0 and 100."));
    const QString shown = QDir::toNativeSeparators(path);
    if (QFileInfo(path).isDir())
        return Status::Error(QStringLiteral("Cannot write %1: it is a folder.").arg(shown));

    // Written to a temporary file beside the target and renamed at the end, so that a failed
    // save leaves neither a half-written file nor a damaged older one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Status::Error(QStringLiteral("Cannot write %1: %2").arg(shown, file.errorString()));

    if (format == ImageFormat::Gif) {
        const Status written = GifWriter::Write(image, file);
        if (!written) {
            file.cancelWriting();
            return Status::Error(QStringLiteral("Cannot write %1: %2").arg(shown, written.message()));
        }
    } else {
        if (format == ImageFormat::Bmp) {
            if (Status fits = FitsBmp(image); !fits) {
                file.cancelWriting();
                return Status::Error(QStringLiteral("Cannot write %1: %2").arg(shown, fits.message()));
            }
        }
        QImageWriter writer(&file, QtFormatName(format));
        writer.setQuality(quality);
        if (!writer.write(image)) {
            file.cancelWriting();
            return Status::Error(QStringLiteral("Cannot write %1: %2").arg(shown, writer.errorString()));
        }
    }
    if (!file.commit())
        return Status::Error(QStringLiteral("Cannot write %1: %2").arg(shown, file.errorString()));
    return Status::Ok();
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
