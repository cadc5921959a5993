#include "capture/shapes/DrawingShape.h"

#include <QPainter>

#include <cmath>

namespace capture {

void DrawingShape::Setup(const QRect& rectangle, const QColor& color, float penWidth) {
    Bounds = rectangle;
    SetColor(color);
    SetPenWidth(penWidth);
}

void DrawingShape::SetPenWidth(float value) {
    if (std::isnan(value) || value < 0.0f)
        value = 0.0f;
    penWidth = std::min(value, MaxPenWidth);
}

QPen DrawingShape::CreatePen() const {
    return QPen(QBrush(color), penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

void DrawingShape::Paint(QPainter&) const {}

} // namespace capture
