#include "magnifier/WindowPlacement.h"

#include <algorithm>
#include <limits>

namespace magnifier {

namespace {

// Gap between two ranges [a, a + la) and [b, b + lb) on one axis; 0 when they meet or overlap.
qint64 Gap(qint64 a, qint64 la, qint64 b, qint64 lb) {
    if (a + la <= b)
        return b - (a + la);
    if (b + lb <= a)
        return a - (b + lb);
    return 0;
}

// The start that puts [v, v + length) inside [low, low + span), or low when it cannot fit.
int Clamp(int v, int length, int low, int span) {
    if (length >= span)
        return low;
    return std::clamp(v, low, low + span - length);
}

} // namespace

QSize WindowPlacement::CutToDesktop(QSize size, const QRect& virtualDesktop) {
    if (virtualDesktop.isEmpty())
        return size;
    return size.boundedTo(virtualDesktop.size());
}

QPoint WindowPlacement::BringOnScreen(const QRect& window, const QList<QRect>& monitors) {
    const QSize wanted = UsablePart.boundedTo(window.size());
    const QRect* nearest = nullptr;
    qint64 bestOverlap = -1;
    qint64 bestGap = std::numeric_limits<qint64>::max();
    for (const QRect& m : monitors) {
        if (m.isEmpty())
            continue;
        const QRect shown = window & m;
        if (shown.width() >= wanted.width() && shown.height() >= wanted.height())
            return window.topLeft();
        const qint64 overlap = shown.isEmpty() ? 0 : qint64(shown.width()) * shown.height();
        const qint64 dx = Gap(window.x(), window.width(), m.x(), m.width());
        const qint64 dy = Gap(window.y(), window.height(), m.y(), m.height());
        const qint64 gap = dx * dx + dy * dy;
        if (overlap > bestOverlap || (overlap == bestOverlap && gap < bestGap)) {
            bestOverlap = overlap;
            bestGap = gap;
            nearest = &m;
        }
    }
    if (!nearest)
        return window.topLeft();
    return QPoint(Clamp(window.x(), window.width(), nearest->x(), nearest->width()),
                  Clamp(window.y(), window.height(), nearest->y(), nearest->height()));
}

} // namespace magnifier
