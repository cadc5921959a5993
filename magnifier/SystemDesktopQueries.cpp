#include "magnifier/SystemDesktopQueries.h"

#include "platform/x11/ScreenCapture.h"

#include <QCursor>
#include <limits>

namespace magnifier {

QPoint SystemDesktopQueries::CursorPosition() const {
    return QCursor::pos();
}

QRect SystemDesktopQueries::MonitorBounds(QPoint point) const {
    QRect nearest;
    qint64 best = std::numeric_limits<qint64>::max();
    for (const platform::x11::Monitor& m : platform::x11::ScreenCapture::Monitors()) {
        if (m.bounds.contains(point))
            return m.bounds;
        const qint64 dx = point.x() < m.bounds.left()    ? m.bounds.left() - point.x()
                          : point.x() > m.bounds.right() ? point.x() - m.bounds.right()
                                                         : 0;
        const qint64 dy = point.y() < m.bounds.top()      ? m.bounds.top() - point.y()
                          : point.y() > m.bounds.bottom() ? point.y() - m.bounds.bottom()
                                                          : 0;
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = m.bounds;
        }
    }
    return nearest.isValid() ? nearest : VirtualScreenBounds();
}

QRect SystemDesktopQueries::VirtualScreenBounds() const {
    return platform::x11::ScreenCapture::GetVirtualScreenBounds();
}

} // namespace magnifier
