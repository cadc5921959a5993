/*
 * Does the arithmetic that places overlay elements and builds their rounded outline. FromCenter
 * and GetCenter agree on the centre because both halve the size with the same truncation.
 */
#include "capture/overlay/OverlayGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace capture {

QRect OverlayGeometry::FromCenter(const QPoint& center, const QSize& size) {
    return QRect(center.x() - size.width() / 2, center.y() - size.height() / 2, size.width(),
                 size.height());
}

QRect OverlayGeometry::FromPoints(const QPoint& a, const QPoint& b) {
    // Corners (30, 40) and (10, 50) give (10, 40, 20, 10); equal points give an empty rectangle.
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()),
                 std::abs(a.y() - b.y()));
}

QPoint OverlayGeometry::GetCenter(const QRect& rect) {
    return QPoint(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2);
}

double OverlayGeometry::ScaleFactor(const QSize& from, const QSize& to) {
    if (from.width() <= 0 || from.height() <= 0)
        return 1.0;
    // 20 x 10 into 98 x 98 gives min(4.9, 9.8) = 4.9.
    return std::min(double(to.width()) / from.width(), double(to.height()) / from.height());
}

QPainterPath OverlayGeometry::RoundedRectangle(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    path.closeSubpath();
    return path;
}

} // namespace capture
