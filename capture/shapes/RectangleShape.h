#pragma once

#include "capture/shapes/DrawingShape.h"

namespace capture {

// The outline of Bounds, centred on its edge.
class RectangleShape : public DrawingShape {
public:
    void Paint(QPainter& painter) const override;
};

} // namespace capture
