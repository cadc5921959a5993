#include "capture/overlay/CrossLines.h"

#include <QPainter>
#include <QPen>

namespace capture {

void DrawCrossLines(QPainter& g, QPoint point, QRect rect, const QPen* pen) {
    const QPen previous = g.pen();
    g.setPen(pen ? *pen : QPen(Qt::black, 1));
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    g.drawLine(QPoint(rect.x(), point.y()), QPoint(right, point.y()));
    g.drawLine(QPoint(point.x(), rect.y()), QPoint(point.x(), bottom));
    g.setPen(previous);
}

} // namespace capture
