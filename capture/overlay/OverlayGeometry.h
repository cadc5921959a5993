#pragma once

#include <QPainterPath>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace capture {

// Whole-pixel rectangle helpers of the overlay elements. Right and bottom are exclusive edges
// (x + width, y + height), not QRect::right()/bottom().
class OverlayGeometry {
public:
    static bool IsEmptyArea(const QRect& rect) { return rect.width() <= 0 || rect.height() <= 0; }
    // A rectangle of `size` centred on `center`; for even sizes the centre pixel is the one right
    // of and below the middle.
    static QRect FromCenter(const QPoint& center, const QSize& size);
    // The rectangle spanned by two corners, whichever order they come in.
    static QRect FromPoints(const QPoint& a, const QPoint& b);
    static QPoint GetCenter(const QRect& rect);
    static int Right(const QRect& rect) { return rect.x() + rect.width(); }
    static int Bottom(const QRect& rect) { return rect.y() + rect.height(); }
    // How much `from` must be enlarged to fit into `to` (the smaller of the two axis ratios);
    // 1 when `from` has no area.
    static double ScaleFactor(const QSize& from, const QSize& to);
    // The outline of a 1-pixel pen through pixel centres, so that antialiasing keeps each line on
    // one pixel: on the left and top edges and just outside the exclusive right and bottom ones.
    static QRectF PixelLineRect(const QRect& rect) {
        return QRectF(rect.x() + 0.5, rect.y() + 0.5, rect.width(), rect.height());
    }
    // Closed path of the rectangle with rounded corners.
    static QPainterPath RoundedRectangle(const QRectF& rect, qreal radius);
};

} // namespace capture
