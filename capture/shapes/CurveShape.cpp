#include "capture/shapes/CurveShape.h"

#include <QPainter>

#include <algorithm>

namespace capture {

QPainterPath CurveShape::CardinalSpline(const std::vector<QPoint>& points, qreal tension) {
    QPainterPath path;
    const std::size_t n = points.size();
    if (n < 2)
        return path;
    const qreal factor = tension / 3.0;
    const auto tangent = [&](std::size_t i) {
        const QPointF next = points[std::min(i + 1, n - 1)];
        const QPointF previous = points[i == 0 ? 0 : i - 1];
        return (next - previous) * factor;
    };
    path.moveTo(points[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const QPointF from = points[i];
        const QPointF to = points[i + 1];
        path.cubicTo(from + tangent(i), to - tangent(i + 1), to);
    }
    return path;
}

void CurveShape::Paint(QPainter& painter) const {
    DrawingShape::Paint(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (Points.size() < 2)
        return;
    painter.setPen(CreatePen());
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(CardinalSpline(Points));
}

} // namespace capture
