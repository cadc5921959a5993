#pragma once

#include "capture/shapes/DrawingShape.h"

namespace capture {

// The outline of the ellipse inscribed in Bounds, centred on its edge.
class EllipseShape : public DrawingShape {
public:
    void Paint(QPainter& painter) const override;
};

} // namespace capture
