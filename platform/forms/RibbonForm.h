#pragma once

#include "platform/forms/Form.h"
#include "platform/forms/RibbonDockLayout.h"

namespace platform::forms {

class Ribbon;
class RibbonStatusStrip;

// A window with the ribbon look: its background in the scheme's form colour, a Ribbon docked at
// the top and, once asked for, a status strip at the bottom. Further parts are docked inside
// those two with Dock, the first docked outermost.
class RibbonForm : public Form {
    Q_OBJECT

public:
    explicit RibbonForm(QWidget* parent = nullptr);
    ~RibbonForm() override;

    platform::forms::Ribbon* Ribbon() const { return ribbon_; }
    // Made on first use.
    platform::forms::RibbonStatusStrip* StatusStrip();

    void Dock(QWidget* widget, platform::forms::DockStyle dock);

private:
    platform::forms::RibbonDockLayout* layout_;
    platform::forms::Ribbon* ribbon_;
    platform::forms::RibbonStatusStrip* statusStrip_ = nullptr;
};

} // namespace platform::forms
