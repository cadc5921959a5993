#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace magnifier {

// Where the magnifier window may be and how big, given the monitors: what a stored place or size,
// or a desktop that changed under the window, must not leave it.
class WindowPlacement {
public:
    // The least of the window one monitor must show for the window to count as on screen: enough
    // to see and to take hold of. A window smaller than this must be shown whole.
    static constexpr QSize UsablePart{64, 64};

    // size, cut to the virtual desktop on each axis; a desktop with no area cuts nothing.
    static QSize CutToDesktop(QSize size, const QRect& virtualDesktop);

    // window's top-left when some monitor shows a usable part of it; otherwise the top-left that
    // puts it inside the nearest monitor (the one it overlaps most, else the closest), as near
    // its place as that allows; a window larger than the monitor starts at its top or left edge.
    static QPoint BringOnScreen(const QRect& window, const QList<QRect>& monitors);
};

} // namespace magnifier
