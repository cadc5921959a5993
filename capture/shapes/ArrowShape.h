#pragma once

#include "capture/shapes/DrawingShape.h"

#include <QPoint>

#include <array>

namespace capture {

// A straight line from Points[0] to Points[1] with a filled head at Points[1].
class ArrowShape : public DrawingShape {
public:
    // The head is a triangle HeadSize pen widths long and HeadSize wide, so it grows with the pen;
    // pens thinner than 1 pixel get the head of a 1-pixel pen, which stays visible.
    static constexpr qreal HeadSize = 4.0;

    void Paint(QPainter& painter) const override;

    std::array<QPoint, 2> Points{};
};

} // namespace capture
