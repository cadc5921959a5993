#include "capture/shapes/RectangleShape.h"

#include <QPainter>

namespace capture {

void RectangleShape::Paint(QPainter& painter) const {
    DrawingShape::Paint(painter);
    painter.setPen(CreatePen());
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(Bounds);
}

} // namespace capture
