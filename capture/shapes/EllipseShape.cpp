#include "capture/shapes/EllipseShape.h"

#include <QPainter>

namespace capture {

void EllipseShape::Paint(QPainter& painter) const {
    DrawingShape::Paint(painter);
    painter.setPen(CreatePen());
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(Bounds);
}

} // namespace capture
