#include "platform/forms/MetroCloseButton.h"

#include <QPainter>

namespace platform::forms {

MetroCloseButton::MetroCloseButton(QWidget* parent) : QAbstractButton(parent) {
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::NoFocus);
    setToolTip(tr("Close"));
    resize(sizeHint());
    connect(this, &QAbstractButton::clicked, this, [this] { window()->close(); });
}

void MetroCloseButton::SetGlyphColor(const QColor& colour) {
    glyph_ = colour;
    update();
}

void MetroCloseButton::SetFaceColor(const QColor& colour) {
    face_ = colour;
    update();
}

void MetroCloseButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QColor face = face_;
    if (isDown())
        face = face.darker(115);
    else if (underMouse())
        face = face.lighter(115);
    p.fillRect(rect(), face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(glyph_, 1.5));
    const QPointF c = QRectF(rect()).center();
    p.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
    p.drawLine(c + QPointF(-5, 5), c + QPointF(5, -5));
}

} // namespace platform::forms
