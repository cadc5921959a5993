#pragma once

#include "magnifier/DesktopQueries.h"

namespace magnifier {

// The desktop as one refresh sees it: the pointer read once at the start, the monitors asked of
// the real desktop. The follow loop asks for the pointer on every pass, and each ask of the real
// one is a round trip to the X server.
class PointerSnapshot : public DesktopQueries {
public:
    explicit PointerSnapshot(const DesktopQueries& desktop) : desktop_(desktop) {}

    void Take() { pointer_ = desktop_.CursorPosition(); }
    QPoint CursorPosition() const override { return pointer_; }
    QRect MonitorBounds(QPoint point) const override { return desktop_.MonitorBounds(point); }
    QRect VirtualScreenBounds() const override { return desktop_.VirtualScreenBounds(); }
    QList<QRect> MonitorList() const override { return desktop_.MonitorList(); }

private:
    const DesktopQueries& desktop_;
    QPoint pointer_;
};

} // namespace magnifier
