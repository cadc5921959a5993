#include "capture/shapes/ShapeHistory.h"

namespace capture {

namespace {
constexpr std::size_t kInitialRoom = 100;
}

void ShapeHistory::Add(std::unique_ptr<DrawingShape> shape) {
    if (!shape)
        return;
    if (shapes.capacity() == 0)
        shapes.reserve(kInitialRoom);
    if (Count() > MaxShapes)
        shapes.erase(shapes.begin());
    shapes.push_back(std::move(shape));
}

bool ShapeHistory::Undo() {
    if (shapes.empty())
        return false;
    shapes.pop_back();
    return true;
}

void ShapeHistory::Clear() {
    shapes.clear();
}

void ShapeHistory::Dispose() {
    shapes.clear();
    shapes.shrink_to_fit();
}

void ShapeHistory::PaintAll(QPainter& painter) const {
    for (const auto& shape : shapes)
        shape->Paint(painter);
}

} // namespace capture
