/*
 * Works out toolbar positions from rectangles alone and keeps no state. A placement rule is first
 * applied to the whole desktop; if the toolbar or its style panel would then land in a gap between
 * monitors, the same rule is applied to the monitor that overlaps the selection most. The dock
 * returned with each position also decides on which side PlaceStylePanel opens the panel, so the
 * two must change together.
 */
#include "capture/editor/ToolbarPlacement.h"

#include "capture/editor/SelectionGeometry.h"

#include <QRegion>

#include <optional>

namespace capture::ToolbarPlacement {
namespace {

using SelectionGeometry::ExclusiveBottom;
using SelectionGeometry::ExclusiveRight;

// Example with area height 1080, toolbar 200 x 30 and reserve 40: a selection ending at 300 needs
// 300 + 30 + 2 + 40 = 372, so the toolbar goes below at 302. One ending at 1020 needs 1092 and
// does not fit: starting at y 600 it gets the toolbar above at 568, starting at y 10 (10 - 32 is
// negative) inside at 988.
ToolbarPosition BesideSelection(const QRect& s, QSize toolbar, const QRect& area, int bottomReserve) {
    const int w = toolbar.width();
    const int h = toolbar.height();
    const int x = ExclusiveRight(s) - w - Gap;
    if (ExclusiveBottom(s) + h + Gap + bottomReserve <= ExclusiveBottom(area)) {
        return {{x, ExclusiveBottom(s) + Gap}, ToolbarDock::Bottom};
    }
    if (s.y() - h - Gap >= area.y()) {
        return {{x, s.y() - h - Gap}, ToolbarDock::Top};
    }
    return {{x, ExclusiveBottom(s) - h - Gap}, ToolbarDock::BottomUp};
}

ToolbarPosition Whiteboard(QSize toolbar, const QRect& area) {
    return {{ExclusiveRight(area) - toolbar.width() - WhiteboardRightInset, area.y() + WhiteboardTopInset},
            ToolbarDock::Bottom};
}

// True when some part of the toolbar or of the panel opened beside it lies inside the desktop's
// bounding box but on no monitor. Parts off the desktop altogether are left as the rule gives them.
bool FallsOnNoMonitor(const ToolbarPosition& p, QSize toolbar, QSize panel, const DesktopLayout& desktop) {
    // Without a monitor list, everything would count as a gap.
    if (desktop.monitors.empty()) {
        return false;
    }
    const QRect bar(p.location, toolbar);
    QRegion footprint(bar);
    footprint += QRect(PlaceStylePanel(bar, p.dock, panel), panel);
    QRegion shown;
    for (const QRect& m : desktop.monitors) {
        shown += m;
    }
    // Cutting the footprint to the client first drops the parts off the desktop; what the monitors
    // then leave over lies in a gap.
    return !(footprint & QRegion(desktop.client)).subtracted(shown).isEmpty();
}

std::optional<QRect> MonitorHolding(const QRect& selection, const DesktopLayout& desktop) {
    std::optional<QRect> best;
    qint64 bestArea = 0;
    for (const QRect& m : desktop.monitors) {
        const QRect overlap = m.intersected(selection);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        // Starting from 0 with a strict comparison, a monitor that does not touch the selection is
        // never chosen, and on a tie the first in the list wins.
        if (area > bestArea) {
            best = m;
            bestArea = area;
        }
    }
    return best;
}

} // namespace

ToolbarPosition PlaceToolbar(const QRect& selection, QSize toolbar, QSize panel, const DesktopLayout& desktop,
                             bool whiteboard, int bottomReserve) {
    if (whiteboard) {
        return PlaceWhiteboardToolbar(selection, toolbar, panel, desktop);
    }
    const ToolbarPosition onDesktop = BesideSelection(selection, toolbar, desktop.client, bottomReserve);
    if (!FallsOnNoMonitor(onDesktop, toolbar, panel, desktop)) {
        return onDesktop;
    }
    const auto monitor = MonitorHolding(selection, desktop);
    // The position within the monitor is not tested again. A selection that touches no monitor
    // keeps the desktop placement.
    return monitor ? BesideSelection(selection, toolbar, *monitor, bottomReserve) : onDesktop;
}

ToolbarPosition PlaceWhiteboardToolbar(const QRect& selection, QSize toolbar, QSize panel,
                                       const DesktopLayout& desktop) {
    const ToolbarPosition onDesktop = Whiteboard(toolbar, desktop.client);
    if (!FallsOnNoMonitor(onDesktop, toolbar, panel, desktop)) {
        return onDesktop;
    }
    const auto monitor = MonitorHolding(selection, desktop);
    return monitor ? Whiteboard(toolbar, *monitor) : onDesktop;
}

ToolbarPosition PlaceFullScreenToolbar(QSize toolbar, const DesktopLayout& desktop) {
    const QRect area = desktop.primary.isEmpty() ? desktop.client : desktop.primary;
    // Integer halves truncate towards zero, also for a toolbar wider than the monitor.
    return {
        {area.x() + (area.width() - toolbar.width()) / 2, area.y() + (area.height() - toolbar.height()) / 2},
        ToolbarDock::Bottom};
}

QPoint PlaceStylePanel(const QRect& toolbarBounds, ToolbarDock dock, QSize panel) {
    switch (dock) {
    case ToolbarDock::Top:
    case ToolbarDock::BottomUp:
        return {toolbarBounds.x(), toolbarBounds.y() - panel.height() - Gap};
    case ToolbarDock::Bottom:
        return {toolbarBounds.x(), ExclusiveBottom(toolbarBounds) + Gap};
    case ToolbarDock::None:
        break;
    }
    return {0, 0};
}

} // namespace capture::ToolbarPlacement
