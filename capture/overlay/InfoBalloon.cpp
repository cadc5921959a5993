/*
 * Places and paints a text box beside a point. SetCenter turns the point into Bounds through
 * SetBounds, which asks the owner to repaint the old and new areas while the balloon is visible;
 * DrawElement later paints inside those Bounds.
 */
#include "capture/overlay/InfoBalloon.h"

#include "capture/FontFamilies.h"
#include "capture/overlay/OverlayGeometry.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>

namespace capture {

const QPen& InfoBalloon::BorderPen() {
    static const QPen pen(QColor(255, 191, 0), 4);
    return pen;
}

const QFont& InfoBalloon::TextFont() {
    static const QFont font = FontFamilies::ScreenFont(FontFamilies::Balloon(), 9);
    return font;
}

void InfoBalloon::SetCenter(const QPoint& value) {
    if (center == value)
        return;
    center = value;
    // A centre of (300, 400) gives (310, 310, 200, 80), whose exclusive bottom edge is 390.
    SetBounds(QRect(value.x() + 10, value.y() - 90, 200, 80));
}

void InfoBalloon::DrawElement(QPainter& g) {
    const QRect rect = Bounds();
    // Bounds stay empty until SetCenter first places the balloon.
    if (OverlayGeometry::IsEmptyArea(rect))
        return;
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath path = OverlayGeometry::RoundedRectangle(QRectF(rect), 5);
    QLinearGradient gradient(rect.topLeft(), QPointF(rect.x(), OverlayGeometry::Bottom(rect)));
    gradient.setColorAt(0, QColor(134, 134, 134));
    gradient.setColorAt(1, Qt::black);
    g.fillPath(path, gradient);
    g.strokePath(path, BorderPen());
    g.setPen(Qt::white);
    g.setFont(TextFont());
    g.drawText(rect.adjusted(5, 5, -5, -5), Qt::AlignCenter | Qt::TextWordWrap, text);
    g.restore();
}

} // namespace capture
