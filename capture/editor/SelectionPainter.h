#pragma once

#include "capture/CaptureShapes.h"
#include "capture/editor/SelectionGeometry.h"

#include <QColor>
#include <QRect>
#include <QRegion>

class QPainter;

namespace capture {

// The region editor's selection layers over the screenshot. Each paints only inside `area`, the
// region being repainted, with a handful of rectangle fills, so that a small repaint of a huge
// desktop costs only what it covers.
namespace SelectionPainter {

// Black at alpha 50 over everything the cut-out leaves out.
[[nodiscard]] QColor ShadeColor();
// The fill of a selection being dragged: the table's back colour at alpha 90.
[[nodiscard]] QColor DragFillColor(const QColor& backColor);

// Darkens `area` outside the selection: outside the rectangle (Rectangle), outside the ellipse
// inscribed in it (Ellipse), or all of it (FreeForm). An empty selection shades all of `area`.
void PaintShade(QPainter& g, const QRegion& area, const QRect& selection, CaptureShapes shape);
void PaintDragFill(QPainter& g, const QRect& selection, const QColor& backColor);
// The red 1-pixel outline of an elliptic cut-out.
void PaintEllipseOutline(QPainter& g, const QRect& selection);
// A white line under a black dashed one, on the pixels just outside the right and bottom edges
// and on the left and top edges, like the frame of any inclusive-exclusive rectangle.
void PaintFrame(QPainter& g, const QRect& selection);
// White circles with a black outline in the grip squares.
void PaintGrips(QPainter& g, const SizeGripSquares& grips);

} // namespace SelectionPainter
} // namespace capture
