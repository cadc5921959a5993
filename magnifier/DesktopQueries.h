#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace magnifier {

// What the magnifier asks the desktop about the pointer and the monitors. The system answers
// through SystemDesktopQueries; tests answer with layouts Xvfb cannot make.
class DesktopQueries {
public:
    virtual ~DesktopQueries() = default;
    virtual QPoint CursorPosition() const = 0;
    // The full bounds (not the work area) of the monitor that holds the point, or of the nearest
    // one when none does.
    virtual QRect MonitorBounds(QPoint point) const = 0;
    // The bounding rectangle of all monitors.
    virtual QRect VirtualScreenBounds() const = 0;
    // The full bounds of every monitor.
    virtual QList<QRect> MonitorList() const = 0;
};

} // namespace magnifier
