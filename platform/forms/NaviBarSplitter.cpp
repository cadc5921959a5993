/*
 * Draws a thin strip and turns a horizontal drag on it into a preferred width for the attached
 * bar. A left press records the pointer's x and the bar's width, each move derives the new width
 * from those two values, and a release ends the drag. Painting lays the background first and the
 * chosen edges over it.
 */
#include "platform/forms/NaviBarSplitter.h"

#include "platform/forms/NaviBar.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform::forms {

NaviBarSplitter::NaviBarSplitter(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::SizeHorCursor);
    setFixedWidth(kWidth);
}

void NaviBarSplitter::SetBorderParts(int parts) {
    borderParts_ = parts;
    update();
}

void NaviBarSplitter::SetBorderWidth(int width) {
    borderWidth_ = std::max(0, width);
    update();
}

void NaviBarSplitter::SetBorderColor(const QColor& colour) {
    borderColor_ = colour;
    update();
}

void NaviBarSplitter::SetBackColor(const QColor& colour) {
    backColor_ = colour;
    update();
}

void NaviBarSplitter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), backColor_);
    if (borderWidth_ <= 0)
        return;
    const int w = borderWidth_;
    if (borderParts_ & int(BorderPart::Left))
        p.fillRect(0, 0, w, height(), borderColor_);
    if (borderParts_ & int(BorderPart::Right))
        p.fillRect(width() - w, 0, w, height(), borderColor_);
    if (borderParts_ & int(BorderPart::Top))
        p.fillRect(0, 0, width(), w, borderColor_);
    if (borderParts_ & int(BorderPart::Bottom))
        p.fillRect(0, height() - w, width(), w, borderColor_);
}

void NaviBarSplitter::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !bar_)
        return QWidget::mousePressEvent(event);
    dragging_ = true;
    // Global coordinates are needed because the strip itself moves as the bar is resized, which
    // would shift local ones.
    dragStartX_ = event->globalPosition().toPoint().x();
    dragStartWidth_ = bar_->width();
}

void NaviBarSplitter::mouseMoveEvent(QMouseEvent* event) {
    // bar_ turns null if the bar is destroyed in mid-drag, so each move tests it again.
    if (!dragging_ || !bar_)
        return QWidget::mouseMoveEvent(event);
    // The bar sits right of the splitter: dragging left widens it.
    const int dx = event->globalPosition().toPoint().x() - dragStartX_;
    // Pressed at x 500 with a 200-pixel bar, a move to 480 gives dx -20 and asks for 220.
    bar_->SetPreferredWidth(dragStartWidth_ - dx);
}

void NaviBarSplitter::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QWidget::mouseReleaseEvent(event);
}

} // namespace platform::forms
