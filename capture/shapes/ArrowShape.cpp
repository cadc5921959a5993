#include "capture/shapes/ArrowShape.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace capture {

void ArrowShape::Paint(QPainter& painter) const {
    DrawingShape::Paint(painter);
    const QPointF start = Points[0];
    const QPointF tip = Points[1];
    const qreal length = QLineF(start, tip).length();
    if (length <= 0.0)
        return; // no direction to point the head in

    const qreal scale = std::max<qreal>(PenWidth(), 1.0);
    const qreal headLength = HeadSize * scale;
    const QPointF unit = (tip - start) / length;
    const QPointF normal(-unit.y(), unit.x());
    const QPointF base = tip - unit * headLength;

    // The shaft ends halfway into the head, where the head is already as wide as the pen, so no
    // seam shows and the flat end never pokes out past the tip.
    if (length > headLength / 2) {
        painter.setPen(CreatePen());
        painter.drawLine(start, tip - unit * (headLength / 2));
    }
    const QPointF side = normal * (HeadSize * scale / 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Color());
    painter.drawPolygon(QPolygonF({tip, base + side, base - side}));
}

} // namespace capture
