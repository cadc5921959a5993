#pragma once

#include "capture/shapes/DrawingShape.h"
#include "capture/shapes/HighlightPixelProcessor.h"

#include <QImage>

namespace capture {

// A yellow-marker copy of part of the screenshot, made once when the shape is made. It uses
// neither colour nor pen width.
class HighlightShape : public DrawingShape {
public:
    using HighlightPixelProcessor = capture::HighlightPixelProcessor;

    // Bounds = the part of rectangle inside the source; Image = the source there with
    // ApplyColor(yellow), null when that part is empty.
    void CaptureHighlight(const QImage& source, const QRect& rectangle);
    static void ApplyColor(QImage& bitmap, const QColor& color);

    void Paint(QPainter& painter) const override;
    qint64 PixelBytes() const override { return Image.sizeInBytes(); }

    QImage Image;

private:
    static const HighlightPixelProcessor pixelProcessor;
};

} // namespace capture
