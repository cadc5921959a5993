#pragma once

#include "capture/shapes/DrawingShape.h"
#include "capture/shapes/TextShapeInfo.h"

namespace capture {

// Text in a rectangle; while its text is still empty (being typed), a dashed frame instead.
class TextShape : public DrawingShape {
public:
    void Paint(QPainter& painter) const override;

    TextShapeInfo TextInfo;
};

} // namespace capture
