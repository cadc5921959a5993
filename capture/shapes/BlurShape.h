#pragma once

#include "capture/shapes/DrawingShape.h"
#include "platform/Status.h"

#include <QImage>

namespace capture {

// A blurred copy of part of the screenshot, made once when the shape is made.
class BlurShape : public DrawingShape {
public:
    // 6 x the whole pixels of the pen width, plus 1: width 1 gives 7, 2 gives 13, below 1 gives 1.
    static int RangeFor(float penWidth);

    // Bounds = the part of rectangle inside the source; Image = the source there, blurred with
    // the range of PenWidth (set the pen width first). On failure Image is null and the shape must not be
    // shown, since it would hide nothing.
    [[nodiscard]] platform::Status CaptureBlur(const QImage& source, const QRect& rectangle);

    void Paint(QPainter& painter) const override;
    qint64 PixelBytes() const override { return Image.sizeInBytes(); }

    QImage Image;
};

} // namespace capture
