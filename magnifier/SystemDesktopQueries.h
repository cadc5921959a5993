#pragma once

#include "magnifier/DesktopQueries.h"

namespace magnifier {

// The pointer through Qt, the monitors through the platform's monitor list.
class SystemDesktopQueries : public DesktopQueries {
public:
    QPoint CursorPosition() const override;
    QRect MonitorBounds(QPoint point) const override;
    QRect VirtualScreenBounds() const override;
    QList<QRect> MonitorList() const override;
};

} // namespace magnifier
