#include "capture/toolbar/ColorSwatch.h"

#include <QMouseEvent>
#include <QPainter>

namespace capture {

ColorSwatch::ColorSwatch(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

void ColorSwatch::SetBorderColor(const QColor& color) {
    borderColor = color;
    update();
}

void ColorSwatch::SetBackColor(const QColor& color) {
    backColor = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const QRect r = rect();
    g.fillRect(r, backColor);
    g.setPen(QPen(borderColor, 1));
    g.setBrush(Qt::NoBrush);
    g.drawRect(r.adjusted(0, 0, -1, -1));
    if (r.width() > 2 && r.height() > 2) {
        g.setPen(QPen(Qt::white, 1));
        g.drawRect(r.adjusted(1, 1, -2, -2));
    }
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ColorSwatch::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed = false;
    event->accept();
    if (click)
        emit Clicked();
}

} // namespace capture
