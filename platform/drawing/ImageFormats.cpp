/*
 * Maps file name extensions to formats and back, without state; since several extensions share a
 * format, "photo.JPEG" becomes Jpeg and then "jpg".
 */
#include "platform/drawing/ImageFormats.h"

#include <QFileInfo>

namespace platform::drawing {

std::optional<ImageFormat> ImageFormats::FromFileName(const QString& fileName) {
    // Only the part after the last dot counts: "a.png.gif" is Gif, and a name without a dot gives
    // nullopt.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == u"png")
        return ImageFormat::Png;
    if (ext == u"jpg" || ext == u"jpeg" || ext == u"jpe" || ext == u"jfif")
        return ImageFormat::Jpeg;
    if (ext == u"bmp" || ext == u"dib")
        return ImageFormat::Bmp;
    if (ext == u"gif")
        return ImageFormat::Gif;
    return std::nullopt;
}

QString ImageFormats::Extension(ImageFormat format) {
    switch (format) {
    case ImageFormat::Bmp:
        return QStringLiteral("bmp");
    case ImageFormat::Gif:
        return QStringLiteral("gif");
    case ImageFormat::Jpeg:
        return QStringLiteral("jpg");
    case ImageFormat::Png:
        return QStringLiteral("png");
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace platform::drawing
