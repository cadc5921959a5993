#include "capture/shapes/BlurShape.h"

#include "capture/shapes/BitmapBlurExtensions.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace capture {

int BlurShape::RangeFor(float penWidth) {
    // PenWidth is at most MaxPenWidth, so the range stays far inside int.
    const int whole = static_cast<int>(std::floor(std::clamp(penWidth, 0.0f, MaxPenWidth)));
    return 6 * whole + 1;
}

platform::Status BlurShape::CaptureBlur(const QImage& source, const QRect& rectangle) {
    // Only the part of the source that exists is copied: a rectangle far outside it would
    // otherwise ask for an image of its own size, filled with nothing to hide.
    Bounds = rectangle.normalized() & source.rect();
    Image = QImage();
    if (Bounds.isEmpty())
        return platform::Status::Error(QStringLiteral("The area to blur lies outside the picture."));
    Image = source.copy(Bounds).convertToFormat(QImage::Format_ARGB32);
    if (Image.isNull())
        return platform::Status::Error(QStringLiteral("The area to blur could not be copied."));
    platform::Status status = BitmapBlurExtensions::Blur(Image, RangeFor(PenWidth()));
    if (!status)
        Image = QImage();
    return status;
}

void BlurShape::Paint(QPainter& painter) const {
    DrawingShape::Paint(painter);
    painter.drawImage(Bounds, Image);
}

} // namespace capture
