#include "platform/forms/NaviBar.h"

#include "platform/forms/NaviBand.h"

#include <QPainter>

namespace platform::forms {

namespace {

struct NaviColors {
    QColor caption;
    QColor border;
};

NaviColors ColorsOf(NaviLayoutStyle style) {
    switch (style) {
    case NaviLayoutStyle::Office2003Green:
        return {QColor(204, 217, 173), QColor(96, 128, 88)};
    case NaviLayoutStyle::Office2003Silver:
        return {QColor(221, 221, 233), QColor(124, 124, 148)};
    case NaviLayoutStyle::Office2007Black:
        return {QColor(83, 83, 83), QColor(76, 83, 92)};
    case NaviLayoutStyle::Office2007Silver:
    case NaviLayoutStyle::Office2010Silver:
        return {QColor(233, 236, 239), QColor(165, 172, 181)};
    case NaviLayoutStyle::Office2010Black:
        return {QColor(113, 113, 113), QColor(55, 55, 55)};
    case NaviLayoutStyle::Office2013White:
        return {QColor(255, 255, 255), QColor(212, 212, 212)};
    case NaviLayoutStyle::Office2003Blue:
    case NaviLayoutStyle::Office2007Blue:
    case NaviLayoutStyle::Office2010Blue:
        break;
    }
    return {QColor(191, 219, 255), QColor(101, 147, 207)};
}

} // namespace

NaviBar::NaviBar(QWidget* parent) : QWidget(parent) {
    setMinimumWidth(33);
}

void NaviBar::SetText(const QString& text) {
    text_ = text;
    update();
}

void NaviBar::SetLayoutStyle(NaviLayoutStyle style) {
    if (style == layoutStyle_)
        return;
    layoutStyle_ = style;
    update();
    emit LayoutStyleChanged();
}

QColor NaviBar::BackColor() const {
    return backColor_.isValid() ? backColor_ : palette().color(backgroundRole());
}

void NaviBar::SetBackColor(const QColor& colour) {
    backColor_ = colour;
    update();
}

void NaviBar::SetCollapsed(bool collapsed) {
    if (collapsed == collapsed_)
        return;
    collapsed_ = collapsed;
    Relayout();
    updateGeometry();
}

void NaviBar::AddBand(NaviBand* band) {
    if (!band || bands_.contains(band))
        return;
    band->setParent(this);
    bands_.append(band);
    if (!active_)
        active_ = band;
    band->setVisible(band == active_);
    Relayout();
}

void NaviBar::SetActiveBand(NaviBand* band) {
    if (!bands_.contains(band))
        return;
    active_ = band;
    for (NaviBand* b : bands_)
        b->setVisible(b == active_);
    Relayout();
}

void NaviBar::SetPreferredWidth(int width) {
    width = std::max(width, minimumWidth());
    if (width == preferredWidth_)
        return;
    preferredWidth_ = width;
    updateGeometry();
}

QColor NaviBar::CaptionColor() const {
    return ColorsOf(layoutStyle_).caption;
}

QColor NaviBar::BorderColor() const {
    return ColorsOf(layoutStyle_).border;
}

QSize NaviBar::sizeHint() const {
    return {collapsed_ ? minimumWidth() : preferredWidth_, 0};
}

QSize NaviBar::minimumSizeHint() const {
    return {minimumWidth(), 0};
}

void NaviBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

void NaviBar::Relayout() {
    if (!active_)
        return;
    // One pixel of frame around the band, the caption strip above it, and a foot strip below.
    active_->setGeometry(1, kCaptionHeight + 1, std::max(0, width() - 2),
                         std::max(0, height() - kCaptionHeight - 8));
    active_->setVisible(!collapsed_);
}

void NaviBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), BackColor());
    const NaviColors colors = ColorsOf(layoutStyle_);
    const QRect caption(0, 0, width(), kCaptionHeight + 1);
    p.fillRect(caption, colors.caption);
    p.setPen(colors.border);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawLine(0, kCaptionHeight, width() - 1, kCaptionHeight);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(layoutStyle_ == NaviLayoutStyle::Office2007Black ||
                     layoutStyle_ == NaviLayoutStyle::Office2010Black
                 ? Qt::white
                 : QColor(21, 66, 139));
    const QString caption_text = active_ && !active_->Text().isEmpty() ? active_->Text() : text_;
    p.drawText(caption.adjusted(6, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(caption_text, Qt::ElideRight, caption.width() - 10));
}

} // namespace platform::forms
