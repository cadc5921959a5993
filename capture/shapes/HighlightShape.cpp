#include "capture/shapes/HighlightShape.h"

#include <QPainter>

namespace capture {

const HighlightShape::HighlightPixelProcessor HighlightShape::pixelProcessor;

void HighlightShape::CaptureHighlight(const QImage& source, const QRect& rectangle) {
    Bounds = rectangle;
    Image = source.copy(rectangle).convertToFormat(QImage::Format_ARGB32);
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
