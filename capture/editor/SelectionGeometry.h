#pragma once

#include "capture/editor/SizeGrip.h"

#include <QPoint>
#include <QRect>
#include <Qt>

#include <optional>
#include <vector>

namespace capture {

// One grip square of a selection.
struct SizeGripSquare {
    SizeGrip grip = SizeGrip::None;
    QRect square;

    friend bool operator==(const SizeGripSquare&, const SizeGripSquare&) = default;
};

// The grip squares in hit-test and paint order.
using SizeGripSquares = std::vector<SizeGripSquare>;

// Pure geometry of the region editor's selection. Rectangles are whole pixels, left and top
// inclusive, right and bottom exclusive: QRect(x, y, w, h) with x + w the exclusive right. A raw
// (not normalised) rectangle may carry a negative width or height. QRect::right() and bottom()
// are inclusive and are never used here; use ExclusiveRight and ExclusiveBottom.
namespace SelectionGeometry {

inline constexpr int GripSize = 10;
// Room around a selection that holds its grips and its size label.
inline constexpr int InvalidateMargin = 30;

[[nodiscard]] constexpr int ExclusiveRight(const QRect& r) {
    return r.x() + r.width();
}
[[nodiscard]] constexpr int ExclusiveBottom(const QRect& r) {
    return r.y() + r.height();
}
// The rectangle with these edges; right < left or bottom < top gives a raw, inside-out one.
[[nodiscard]] QRect FromEdges(int left, int top, int right, int bottom);
// Left <= x < right and top <= y < bottom; a rectangle without area contains nothing.
[[nodiscard]] bool Contains(const QRect& r, QPoint p);

// The point of r nearest to p: p itself when r contains it. r must have an area.
[[nodiscard]] QPoint ClampToRectangle(const QRect& r, QPoint p);

// Normal form of a raw rectangle, never smaller than 1 x 1: a drag or grip that collapses a
// side yields a 1-pixel wide or high selection.
[[nodiscard]] QRect NormalizeRectangle(const QRect& raw);
// The raw rectangle of a drag from `from` to `to` (not normalised).
[[nodiscard]] QRect DragRectangle(QPoint from, QPoint to);
// The selection a finished rectangle gives when it does not come from a drag (a hovered
// window, a loaded image's area, the whole desktop): none when it has no area, where
// NormalizeRectangle would make a 1 x 1 selection out of nothing.
[[nodiscard]] std::optional<QRect> SelectionFromRectangle(const QRect& r);

// A screen rectangle in overlay client coordinates, clipped to the client area; a rectangle
// wholly outside gives the empty rectangle.
[[nodiscard]] QRect ScreenToOverlay(const QRect& screen, QPoint screenOrigin, const QRect& client);

// The eight 10 x 10 squares centred on the corners and edge midpoints, corners first, so that
// where squares overlap on a small selection the corner is found first.
[[nodiscard]] SizeGripSquares MakeSizeGrips(const QRect& selection);
// The first grip whose square contains the point; else All inside the selection; else None.
[[nodiscard]] SizeGrip HitTestSizeGrip(const SizeGripSquares& grips, const QRect& selection, QPoint p);
// The cursor shown over a grip; None gives the normal arrow.
[[nodiscard]] Qt::CursorShape SizeGripCursor(SizeGrip grip);

// The raw rectangle after a grip drag moved to `point`: the grip's sides follow the point, All
// moves the whole rectangle by point - lastPoint. Nothing is held inside the desktop, and a side
// dragged past the opposite one turns the rectangle inside out, so its normal form flips
// smoothly. The caller then takes `point` as the next lastPoint.
[[nodiscard]] QRect ResizeSelection(const QRect& raw, SizeGrip grip, QPoint point, QPoint lastPoint);

// The area repainted when the selection or a drawing in it changes.
[[nodiscard]] QRect SelectionInvalidateRectangle(const QRect& selection);
// The area repainted when the selection changes from `previous` to `next`.
[[nodiscard]] QRect SelectionChangeRectangle(const QRect& previous, const QRect& next);

} // namespace SelectionGeometry
} // namespace capture
