/*
 * Fills the whole panel with the content colour, looked up at each paint so that no colour is
 * stored.
 */
#include "platform/forms/RibbonContentPanel.h"

#include "platform/forms/RibbonThemeManager.h"

#include <QPainter>

namespace platform::forms {

RibbonContentPanel::RibbonContentPanel(QWidget* parent) : QWidget(parent) {}

void RibbonContentPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), RibbonThemeManager::ColorTable().ContentBackground);
}

} // namespace platform::forms
