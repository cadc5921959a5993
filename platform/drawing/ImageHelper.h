#pragma once

#include "platform/Status.h"
#include "platform/drawing/ImageFormats.h"

#include <QIcon>
#include <QImage>
#include <QString>

namespace platform::system {
class TempFile;
}

namespace platform::drawing {

class ImageHelper {
public:
    // Image files past this are refused unread: a screenshot of the largest desktop as BMP is
    // well below it.
    static constexpr qint64 MaxImageFileBytes = qint64(256) << 20;

    // An image read from a regular file of at most MaxImageFileBytes; a null image when there is
    // none, with error saying why.
    static QImage Load(const QString& path, QString* error = nullptr);
    // quality -1 asks for the encoder's default. A failure carries a message for the user.
    //
    // Written to a short-named temporary file in the target's folder and renamed over the
    // target at the end, so that a failed save leaves neither a half-written file nor a damaged
    // older one, and a target name of any length the file system takes can be replaced. An
    // existing target keeps its permissions. A link at the path is followed, except one that
    // another user placed in a shared sticky folder (the kernel's protected_symlinks rule).
    static Status Save(const QImage& image, const QString& path, ImageFormat format, int quality = -1);
    // Into a temporary file, through the descriptor it was created with (never by its name);
    // replaces what it held.
    static Status Save(const QImage& image, system::TempFile& file, ImageFormat format, int quality = -1);
    // The format is the one the file name's extension names; an unknown extension is an error.
    static Status Save(const QImage& image, const QString& path, int quality = -1);
    // A window icon from a bitmap; with squareTransparent the bitmap is centred on a transparent
    // square first, so a non-square image is not stretched.
    static QIcon ToIcon(const QImage& image, bool squareTransparent);
};

} // namespace platform::drawing
