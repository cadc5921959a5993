/*
 * Builds a window around a dock layout that holds the ribbon from the start and the status strip
 * from its first request. Other widgets are appended behind them.
 */
#include "platform/forms/RibbonForm.h"

#include "platform/forms/Ribbon.h"
#include "platform/forms/RibbonStatusStrip.h"
#include "platform/forms/RibbonThemeManager.h"

namespace platform::forms {

RibbonForm::RibbonForm(QWidget* parent)
    : Form(parent), layout_(new RibbonDockLayout(this)), ribbon_(new platform::forms::Ribbon(this)) {
    setAutoFillBackground(true);
    RibbonThemeManager::ApplyTo(this);
    // Has to be docked first: StatusStrip inserts at index 1, counting on the ribbon being entry
    // 0.
    layout_->AddWidget(ribbon_, DockStyle::Top);
}

RibbonForm::~RibbonForm() = default;

RibbonStatusStrip* RibbonForm::StatusStrip() {
    if (!statusStrip_) {
        statusStrip_ = new RibbonStatusStrip(this);
        // Right after the ribbon, so that side docks run between the two.
        layout_->InsertWidget(1, statusStrip_, DockStyle::Bottom);
    }
    return statusStrip_;
}

void RibbonForm::Dock(QWidget* widget, DockStyle dock) {
    layout_->AddWidget(widget, dock);
}

} // namespace platform::forms
