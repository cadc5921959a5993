#include "capture/overlay/CrossLines.h"

#include <QPainter>
#include <QPen>

namespace capture {

void DrawCrossLines(QPainter& g, QPoint point, QRect rect, const QPen* pen) {
    const QPen previous = g.pen();
    QPen linePen = pen ? *pen : QPen(Qt::black, 1);
    // Ends flush with the rectangle: a square or round cap would reach half the pen's width
    // beyond it, onto the loupe's frame.
    linePen.setCapStyle(Qt::FlatCap);
    g.setPen(linePen);
    const qreal right = rect.x() + rect.width();
    const qreal bottom = rect.y() + rect.height();
    // Through the centres of the point's row and column, so that antialiasing keeps a 1-pixel
    // line on one pixel instead of smearing it over two.
    const qreal x = point.x() + 0.5;
    const qreal y = point.y() + 0.5;
    g.drawLine(QPointF(rect.x(), y), QPointF(right, y));
    g.drawLine(QPointF(x, rect.y()), QPointF(x, bottom));
    g.setPen(previous);
}

} // namespace capture
