#include "platform/drawing/ImageHelper.h"

#include <QFileInfo>
#include <QImageWriter>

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

} // namespace platform::drawing
