#pragma once

#include "magnifier/DesktopQueries.h"

#include <QList>

namespace magnifier_tests {

// A desktop whose pointer and monitors the test sets.
class FakeDesktop : public magnifier::DesktopQueries {
public:
    explicit FakeDesktop(QList<QRect> monitors = {QRect(0, 0, 1920, 1080)}) : monitors(std::move(monitors)) {}

    QPoint CursorPosition() const override { return pointer; }
    QRect MonitorBounds(QPoint point) const override {
        if (monitorOverride.isValid())
            return monitorOverride;
        for (const QRect& m : monitors)
            if (m.contains(point))
                return m;
        return monitors.value(0);
    }
    QRect VirtualScreenBounds() const override {
        QRect all;
        for (const QRect& m : monitors)
            all |= m;
        return all;
    }
    QList<QRect> MonitorList() const override { return monitors; }

    QPoint pointer;
    QList<QRect> monitors;
    // Answered for every point when set, as a monitor list that changed between two queries.
    QRect monitorOverride;
};

} // namespace magnifier_tests
