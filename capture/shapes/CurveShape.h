#pragma once

#include "capture/shapes/DrawingShape.h"

#include <QPainterPath>
#include <QPoint>

#include <vector>

namespace capture {

// A freehand stroke: a smooth curve through the recorded points.
class CurveShape : public DrawingShape {
public:
    static constexpr qreal DefaultTension = 0.5;

    // Turns the painter's antialiasing on and leaves it so.
    void Paint(QPainter& painter) const override;

    // The cardinal spline through the points as cubic segments: between p[i] and p[i + 1] the
    // control points are p[i] + t/3 (p[i + 1] - p[i - 1]) and p[i + 1] - t/3 (p[i + 2] - p[i]),
    // with the missing neighbours at the ends taken as the end points themselves. Empty for fewer
    // than two points.
    static QPainterPath CardinalSpline(const std::vector<QPoint>& points, qreal tension = DefaultTension);

    // The stroke in recorded order.
    std::vector<QPoint> Points;
};

} // namespace capture
