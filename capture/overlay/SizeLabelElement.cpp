/*
 * Sizes, places and paints a label giving a rectangle's dimensions. An element keeps the result of
 * LabelRect as its Bounds and paints there; the static Draw does both steps at once without an
 * element. Both end in PaintLabel, with the font that LabelRect measured.
 */
#include "capture/overlay/SizeLabelElement.h"

#include "capture/FontFamilies.h"
#include "capture/overlay/OverlayGeometry.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace capture {

QString SizeLabelElement::FormatSize(const QSize& size) {
    return QStringLiteral("%1 \u00d7 %2").arg(size.width()).arg(size.height());
}

const QFont& SizeLabelElement::LabelFont() {
    static const QFont font = FontFamilies::ScreenFont(FontFamilies::Label(), 12, true);
    return font;
}

QRect SizeLabelElement::LabelRect(const QRect& rect, const QRect& containerBounds) {
    const QSize text = QFontMetrics(LabelFont()).size(Qt::TextSingleLine, FormatSize(rect.size()));
    const int w = text.width() + 5;
    const int h = text.height() + 5;
    const int containerRight = OverlayGeometry::Right(containerBounds);
    // With w = 85 and a container ending at 1920, a selection at x = 100 puts the label at 102;
    // one at 1900 would overrun, so the label moves to 1832.
    const int x = rect.x() + w <= containerRight - 3 ? rect.x() + 2 : containerRight - w - 3;
    // The test leaves room for the 5-pixel gap: with h = 25 and the container's top at 0, y = 100
    // gives 70, while y = 10 gives 15, inside the selection.
    const int y = rect.y() - h >= containerBounds.y() + 5 ? rect.y() - h - 5 : rect.y() + 5;
    return QRect(x, y, w, h);
}

void SizeLabelElement::Draw(QPainter& g, const QRect& rect, const QRect& containerBounds) {
    PaintLabel(g, LabelRect(rect, containerBounds), FormatSize(rect.size()));
}

void SizeLabelElement::SetTargetRectangle(const QRect& value) {
    if (targetRectangle == value)
        return;
    targetRectangle = value;
    // ContainerBounds must be set beforehand, as changing it alone does not move the label.
    SetBounds(LabelRect(value, ContainerBounds));
}

void SizeLabelElement::DrawElement(QPainter& g) {
    PaintLabel(g, Bounds(), FormatSize(targetRectangle.size()));
}

void SizeLabelElement::PaintLabel(QPainter& g, const QRect& label, const QString& text) {
    g.save();
    g.setRenderHint(QPainter::Antialiasing, true);
    g.fillPath(OverlayGeometry::RoundedRectangle(QRectF(label), 5), Qt::black);
    g.setPen(Qt::white);
    g.setFont(LabelFont());
    g.drawText(label, Qt::AlignCenter, text);
    g.restore();
}

} // namespace capture
