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

    // Bounds = rectangle; Image = the source inside it with ApplyColor(yellow).
    void CaptureHighlight(const QImage& source, const QRect& rectangle);
    static void ApplyColor(QImage& bitmap, const QColor& color);

    void Paint(QPainter& painter) const override;
    qint64 PixelBytes() const override { return Image.sizeInBytes(); }

    QImage Image;

private:
    static const HighlightPixelProcessor pixelProcessor;
};

} // namespace capture
