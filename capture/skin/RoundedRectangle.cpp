/*
 * Builds each rounded outline as one clockwise run of quarter arcs and straight edges. An arc
 * added to an open path is first joined to the current point by a line, so edges between
 * neighbouring rounded corners need no code of their own; square corners are added as explicit
 * points. The order of calls in each case therefore fixes the shape.
 */
#include "capture/skin/RoundedRectangle.h"

#include <QRectF>

namespace capture {

namespace {

// Angles here run clockwise on screen (y down), as the corner table is written; Qt's run
// counter-clockwise, hence the negation.
void Arc(QPainterPath& path, qreal x, qreal y, int d, qreal start, bool first) {
    const QRectF square(x, y, d, d);
    // Without this move the outline would gain a line from the path's starting point at (0, 0).
    if (first)
        path.arcMoveTo(square, -start);
    path.arcTo(square, -start, -90);
}

} // namespace

QPainterPath RoundedRectangle::CreatePath(const QRect& rect, int arcSize, RoundStyle style,
                                          bool correction) {
    QPainterPath path;
    const int c = correction ? 1 : 0;
    const int d = arcSize;
    const qreal x = rect.x();
    const qreal y = rect.y();
    const qreal right = rect.x() + rect.width();
    const qreal bottom = rect.y() + rect.height();

    const auto topLeft = [&](bool first) { Arc(path, x, y, d, 180, first); };
    // The square's size is the arc's diameter. For x 0, width 100, arcSize 8 and correction, it
    // starts at 91 and the edge lies at 99.
    const auto topRight = [&](bool first) { Arc(path, right - d - c, y, d, 270, first); };
    const auto bottomRight = [&](bool first) {
        Arc(path, right - d - c, bottom - d - c, d, 0, first);
    };
    const auto bottomLeft = [&](bool first) { Arc(path, x, bottom - d - c, d, 90, first); };
    const auto line = [&](qreal x1, qreal y1, qreal x2, qreal y2) {
        path.lineTo(x1, y1);
        path.lineTo(x2, y2);
    };

    switch (style) {
    case RoundStyle::None:
        path.addRect(QRectF(rect));
        return path;
    case RoundStyle::All:
        topLeft(true);
        topRight(false);
        bottomRight(false);
        bottomLeft(false);
        break;
    case RoundStyle::Left:
        topLeft(true);
        line(right - c, y, right - c, bottom - c);
        bottomLeft(false);
        break;
    case RoundStyle::Right:
        topRight(true);
        bottomRight(false);
        line(x, bottom - c, x, y);
        break;
    case RoundStyle::Top:
        topLeft(true);
        topRight(false);
        line(right - c, bottom - c, x, bottom - c);
        break;
    case RoundStyle::Bottom:
        bottomRight(true);
        bottomLeft(false);
        line(x, y, right - c, y);
        break;
    default:
        return path;
    }
    path.closeSubpath();
    return path;
}

} // namespace capture
