/*
 * Lays out OK and Cancel at fixed places on a fixed-size panel, and keeps that panel against the
 * bar's right edge. The buttons are placed once in the constructor; later resizes move only the
 * panel, which carries them along.
 */
#include "platform/forms/DialogButtonBar.h"

#include "platform/forms/RibbonStyledButton.h"
#include "platform/forms/RibbonThemeManager.h"

#include <QPainter>

namespace platform::forms {

namespace {
constexpr QSize kButton(75, 23);
constexpr int kRightMargin = 12;
constexpr int kButtonGap = 6;
} // namespace

DialogButtonBar::DialogButtonBar(QWidget* parent)
    : QWidget(parent), panel_(new QWidget(this)), ok_(new RibbonStyledButton(tr("OK"), panel_)),
      cancel_(new RibbonStyledButton(tr("Cancel"), panel_)) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
    panel_->resize(kButtonPanelWidth, kHeight);
    const int top = (kHeight - kButton.height()) / 2;
    // Cancel is placed first because OK's position is measured from it. With these sizes Cancel
    // starts at 253 - 12 - 75 = 166 and OK at 166 - 6 - 75 = 85, both 15 below the top.
    cancel_->setGeometry(QRect(QPoint(kButtonPanelWidth - kRightMargin - kButton.width(), top), kButton));
    ok_->setGeometry(QRect(QPoint(cancel_->x() - kButtonGap - kButton.width(), top), kButton));
    ok_->setDefault(true);
}

QSize DialogButtonBar::sizeHint() const {
    return {kButtonPanelWidth, kHeight};
}

void DialogButtonBar::resizeEvent(QResizeEvent*) {
    // In a bar narrower than the panel x turns negative, so the empty left part is cut off first.
    panel_->move(width() - panel_->width(), 0);
}

void DialogButtonBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The colours are looked up at each paint, so a repaint is enough to pick up a changed table.
    const RibbonColorTable& t = RibbonThemeManager::ColorTable();
    p.fillRect(rect(), t.FormBackground);
    p.setPen(t.BorderSet.Border);
    p.drawLine(0, 0, width(), 0);
}

} // namespace platform::forms
