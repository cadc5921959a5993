#pragma once

#include "capture/shapes/DrawingShape.h"

#include <memory>
#include <vector>

class QPainter;

namespace capture {

// The committed shapes in the order they were made; also the undo stack (there is no redo). It
// owns its shapes: a shape that leaves the list is released with its bitmap.
class ShapeHistory {
public:
    // Add drops the oldest shape only once the list holds more than this, so up to
    // MaxShapes + 1 shapes are kept.
    static constexpr int MaxShapes = 1000;
    // Each blur and highlight keeps its own copy of the screenshot's pixels (63 MiB for one
    // across 7680 x 2160), so the count alone does not bound memory: past this many bytes of
    // pixels the oldest shapes are dropped as well. The newest shape always stays.
    static constexpr qint64 MaxPixelBytes = qint64(1) << 30;

    ShapeHistory() = default;
    ShapeHistory(const ShapeHistory&) = delete;
    ShapeHistory& operator=(const ShapeHistory&) = delete;

    int Count() const { return static_cast<int>(shapes.size()); }
    // The bytes of pixels the shapes now in the history hold.
    qint64 PixelBytes() const { return pixelBytes; }
    // Appends; a null shape is ignored.
    void Add(std::unique_ptr<DrawingShape> shape);
    // Removes the newest shape; false when there is none.
    bool Undo();
    void Clear();
    // Clears and gives the list's memory back; a later use starts with an empty list.
    void Dispose();
    // Every shape oldest first, so later ones lie on top.
    void PaintAll(QPainter& painter) const;
    // For the editors that look at (and the text editor that writes into) the newest shape.
    const std::vector<std::unique_ptr<DrawingShape>>& Shapes() const { return shapes; }

private:
    void DropOldest();

    std::vector<std::unique_ptr<DrawingShape>> shapes;
    qint64 pixelBytes = 0;
};

} // namespace capture
