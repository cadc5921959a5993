/*
 * Answers where the pointer is and which monitor belongs to a point. MonitorBounds searches the
 * list from MonitorList and falls back to VirtualScreenBounds when that yields no valid monitor.
 */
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
    for (const QRect& m : MonitorList()) {
        if (m.contains(point))
            return m;
        // Distance to the monitor's nearer edge on this axis, 0 within its range: from x = 1900 to
        // a left edge at 1920 it is 20.
        const qint64 dx = point.x() < m.left()    ? m.left() - point.x()
                          : point.x() > m.right() ? point.x() - m.right()
                                                  : 0;
        const qint64 dy = point.y() < m.top()      ? m.top() - point.y()
                          : point.y() > m.bottom() ? point.y() - m.bottom()
                                                   : 0;
        // Squared distances rank the monitors as real ones would, without a root. On a tie the
        // earlier monitor stays.
        if (dx * dx + dy * dy < best) {
            best = dx * dx + dy * dy;
            nearest = m;
        }
    }
    // A default QRect is invalid, so an empty list ends in the fallback.
    return nearest.isValid() ? nearest : VirtualScreenBounds();
}

QList<QRect> SystemDesktopQueries::MonitorList() const {
    QList<QRect> monitors;
    for (const platform::x11::Monitor& m : platform::x11::ScreenCapture::Monitors())
        monitors.append(m.bounds);
    return monitors;
}

QRect SystemDesktopQueries::VirtualScreenBounds() const {
    return platform::x11::ScreenCapture::GetVirtualScreenBounds();
}

} // namespace magnifier
