/*
 * Draws two crossing lines through a movable centre, across the element's bounds. A changed centre
 * asks for a redraw; after Dispose the pens are gone and drawing does nothing.
 */
#include "capture/overlay/CrosshairElement.h"

#include "capture/overlay/CrossLines.h"

#include <QPainter>

namespace capture {

CrosshairElement::CrosshairElement()
    : linePen(QPen(QColor(0, 0, 0, 120), 1)), haloPen(QPen(QColor(255, 255, 255, 60), 3)) {}

void CrosshairElement::SetCenter(const QPoint& value) {
    if (center == value)
        return;
    center = value;
    Invalidate();
}

void CrosshairElement::Dispose() {
    OverlayElement::Dispose();
    linePen.reset();
    haloPen.reset();
}

void CrosshairElement::DrawElement(QPainter& g) {
    if (!linePen || !haloPen)
        return;
    // The wider pale lines go first, or they would veil the thin dark ones.
    DrawCrossLines(g, center, Bounds(), &*haloPen);
    DrawCrossLines(g, center, Bounds(), &*linePen);
}

} // namespace capture
