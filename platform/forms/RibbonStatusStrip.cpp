/*
 * Lines widgets up in a fixed-height row with a border line along the top. A stretch kept as the
 * layout's last entry takes the spare width and so holds the items to the left.
 */
#include "platform/forms/RibbonStatusStrip.h"

#include "platform/forms/RibbonThemeManager.h"

#include <QHBoxLayout>
#include <QPainter>

namespace platform::forms {

RibbonStatusStrip::RibbonStatusStrip(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
    // A 17-pixel label sits 3 pixels below the strip's top line.
    layout_->setContentsMargins(1, 3, 1, 2);
    layout_->setSpacing(2);
    layout_->addStretch(1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
}

void RibbonStatusStrip::AddItem(QWidget* item) {
    if (!item)
        return;
    // Goes in before the stretch: with one item present the count is 2, so the next lands at index
    // 1.
    layout_->insertWidget(layout_->count() - 1, item);
    items_.append(item);
}

QSize RibbonStatusStrip::sizeHint() const {
    return {QWidget::sizeHint().width(), kHeight};
}

void RibbonStatusStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const RibbonColorTable& t = RibbonThemeManager::ColorTable();
    p.fillRect(rect(), t.StatusStripBackground);
    p.setPen(t.BorderSet.Border);
    p.drawLine(0, 0, width(), 0);
}

} // namespace platform::forms
