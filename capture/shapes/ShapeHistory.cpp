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
        DropOldest();
    pixelBytes += shape->PixelBytes();
    shapes.push_back(std::move(shape));
    while (pixelBytes > MaxPixelBytes && shapes.size() > 1)
        DropOldest();
}

void ShapeHistory::DropOldest() {
    pixelBytes -= shapes.front()->PixelBytes();
    shapes.erase(shapes.begin());
}

bool ShapeHistory::Undo() {
    if (shapes.empty())
        return false;
    pixelBytes -= shapes.back()->PixelBytes();
    shapes.pop_back();
    return true;
}

void ShapeHistory::Clear() {
    shapes.clear();
    pixelBytes = 0;
}

void ShapeHistory::Dispose() {
    Clear();
    shapes.shrink_to_fit();
}

void ShapeHistory::PaintAll(QPainter& painter) const {
    for (const auto& shape : shapes)
        shape->Paint(painter);
}

} // namespace capture
