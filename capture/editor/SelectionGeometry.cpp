/*
 * Computes the region editor's selection, its grip squares and the areas to repaint, keeping no
 * state between calls. A drag or grip move yields a raw rectangle, and NormalizeRectangle derives
 * the form with positive sides from it. MakeSizeGrips has to run again after the selection
 * changes, because HitTestSizeGrip compares the point with whatever squares it is given.
 */
#include "capture/editor/SelectionGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace capture::SelectionGeometry {

// The size is a plain difference because right and bottom are exclusive: edges 10 and 50 give
// width 40, covering columns 10 to 49.
QRect FromEdges(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

bool Contains(const QRect& r, QPoint p) {
    return r.width() > 0 && r.height() > 0 && p.x() >= r.x() && p.x() < ExclusiveRight(r) && p.y() >= r.y() &&
           p.y() < ExclusiveBottom(r);
}

// With a negative width the exclusive right lies left of x, so the smaller of the two is the true
// left edge. Raw (100, 50, -30, 0) becomes (70, 50, 30, 1).
QRect NormalizeRectangle(const QRect& raw) {
    return QRect(std::min(raw.x(), ExclusiveRight(raw)), std::min(raw.y(), ExclusiveBottom(raw)),
                 std::max(1, std::abs(raw.width())), std::max(1, std::abs(raw.height())));
}

QRect DragRectangle(QPoint from, QPoint to) {
    return FromEdges(from.x(), from.y(), to.x(), to.y());
}

std::optional<QRect> SelectionFromRectangle(const QRect& r) {
    if (r.width() <= 0 || r.height() <= 0) {
        return std::nullopt;
    }
    return r;
}

// Translates before clipping, since the client rectangle is in overlay coordinates: with the
// origin at x -1920, a window at -1900 lands at 20.
QRect ScreenToOverlay(const QRect& screen, QPoint screenOrigin, const QRect& client) {
    if (screen.width() <= 0 || screen.height() <= 0) {
        return QRect();
    }
    // intersected() gives QRect() (0, 0, 0, 0) when nothing overlaps, edges that only touch included.
    return screen.translated(-screenOrigin).intersected(client);
}

SizeGripSquares MakeSizeGrips(const QRect& selection) {
    const int x = selection.x();
    const int y = selection.y();
    const int right = ExclusiveRight(selection);
    const int bottom = ExclusiveBottom(selection);
    const int cx = x + selection.width() / 2;
    const int cy = y + selection.height() / 2;
    const auto square = [](int px, int py) {
        return QRect(px - GripSize / 2, py - GripSize / 2, GripSize, GripSize);
    };
    // Corners before midpoints: this order is the hit-test order.
    return {
        {SizeGrip::TopLeft, square(x, y)},
        {SizeGrip::TopRight, square(right, y)},
        {SizeGrip::BottomLeft, square(x, bottom)},
        {SizeGrip::BottomRight, square(right, bottom)},
        {SizeGrip::Top, square(cx, y)},
        {SizeGrip::Bottom, square(cx, bottom)},
        {SizeGrip::Left, square(x, cy)},
        {SizeGrip::Right, square(right, cy)},
    };
}

// Grips are tested before the body because their inner parts overlap it and would otherwise read
// as All.
SizeGrip HitTestSizeGrip(const SizeGripSquares& grips, const QRect& selection, QPoint p) {
    for (const auto& g : grips) {
        if (Contains(g.square, p)) {
            return g.grip;
        }
    }
    return Contains(selection, p) ? SizeGrip::All : SizeGrip::None;
}

Qt::CursorShape SizeGripCursor(SizeGrip grip) {
    switch (grip) {
    case SizeGrip::Top:
    case SizeGrip::Bottom:
        return Qt::SizeVerCursor;
    case SizeGrip::Left:
    case SizeGrip::Right:
        return Qt::SizeHorCursor;
    case SizeGrip::TopLeft:
    case SizeGrip::BottomRight:
        return Qt::SizeFDiagCursor;
    case SizeGrip::TopRight:
    case SizeGrip::BottomLeft:
        return Qt::SizeBDiagCursor;
    case SizeGrip::All:
        return Qt::SizeAllCursor;
    case SizeGrip::None:
        break;
    }
    return Qt::ArrowCursor;
}

// Resizing takes the point itself as the new edge, so lastPoint matters just for All. With Left,
// edges 10 and 50 and the point at 70, the width becomes -20; passing that raw result back in
// keeps the grip on the same edge.
QRect ResizeSelection(const QRect& raw, SizeGrip grip, QPoint point, QPoint lastPoint) {
    if (grip == SizeGrip::All) {
        return raw.translated(point - lastPoint);
    }
    int left = raw.x();
    int top = raw.y();
    int right = ExclusiveRight(raw);
    int bottom = ExclusiveBottom(raw);
    switch (grip) {
    case SizeGrip::TopLeft:
        left = point.x();
        top = point.y();
        break;
    case SizeGrip::TopRight:
        right = point.x();
        top = point.y();
        break;
    case SizeGrip::BottomLeft:
        left = point.x();
        bottom = point.y();
        break;
    case SizeGrip::BottomRight:
        right = point.x();
        bottom = point.y();
        break;
    case SizeGrip::Top:
        top = point.y();
        break;
    case SizeGrip::Bottom:
        bottom = point.y();
        break;
    case SizeGrip::Left:
        left = point.x();
        break;
    case SizeGrip::Right:
        right = point.x();
        break;
    case SizeGrip::None:
    case SizeGrip::All:
        break;
    }
    return FromEdges(left, top, right, bottom);
}

// Without an area the upper bound would fall below the lower one, which std::clamp does not allow.
QPoint ClampToRectangle(const QRect& r, QPoint p) {
    return QPoint(std::clamp(p.x(), r.x(), ExclusiveRight(r) - 1),
                  std::clamp(p.y(), r.y(), ExclusiveBottom(r) - 1));
}

QRect SelectionInvalidateRectangle(const QRect& selection) {
    return FromEdges(selection.x() - InvalidateMargin, selection.y() - InvalidateMargin,
                     ExclusiveRight(selection) + InvalidateMargin,
                     ExclusiveBottom(selection) + InvalidateMargin);
}

// Includes the old place so that the frame and grips left there are painted over.
QRect SelectionChangeRectangle(const QRect& previous, const QRect& next) {
    return SelectionInvalidateRectangle(previous).united(SelectionInvalidateRectangle(next));
}

} // namespace capture::SelectionGeometry
