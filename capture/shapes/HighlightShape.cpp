#include "capture/shapes/HighlightShape.h"

#include <QPainter>

namespace capture {

const HighlightShape::HighlightPixelProcessor HighlightShape::pixelProcessor;

void HighlightShape::CaptureHighlight(const QImage& source, const QRect& rectangle) {
    // Only the part of the source that exists is copied: a rectangle far outside it would
    // otherwise ask for an image of its own size, filled with nothing to mark.
    Bounds = rectangle.normalized() & source.rect();
    Image = QImage();
    if (Bounds.isEmpty())
        return;
    Image = source.copy(Bounds).convertToFormat(QImage::Format_ARGB32);
    if (!Image.isNull())
        ApplyColor(Image, QColor(Qt::yellow));
}

void HighlightShape::ApplyColor(QImage& bitmap, const QColor& color) {
    pixelProcessor.Process(bitmap, color.toRgb());
}

void HighlightShape::Paint(QPainter& painter) const {
    DrawingShape::Paint(painter);
    painter.drawImage(Bounds, Image);
}

} // namespace capture
