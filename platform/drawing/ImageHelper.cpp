#include "platform/drawing/ImageHelper.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>

namespace platform::drawing {

Status ImageHelper::Save(const QImage& image, const QString& path, ImageFormat format, int quality) {
    if (image.isNull())
        return Status::Error(QStringLiteral("There is no image to save."));
    QImageWriter writer(path, ImageFormats::Extension(format).toLatin1());
    writer.setQuality(quality);
    if (!writer.write(image))
        return Status::Error(QStringLiteral("Cannot write %1: %2").arg(path, writer.errorString()));
    return Status::Ok();
}

Status ImageHelper::Save(const QImage& image, const QString& path, int quality) {
    const auto format = ImageFormats::FromFileName(path);
    if (!format)
        return Status::Error(
            QStringLiteral("Cannot tell the image type of %1 from its extension.").arg(QFileInfo(path).fileName()));
    return Save(image, path, *format, quality);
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
