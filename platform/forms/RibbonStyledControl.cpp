#include "platform/forms/RibbonStyledControl.h"

#include "platform/forms/RibbonThemeManager.h"

namespace platform::forms {

RibbonStyledControl::RibbonStyledControl(QWidget* parent) : Form(parent) {
    setAutoFillBackground(true);
    RibbonThemeManager::ApplyTo(this);
}

} // namespace platform::forms
