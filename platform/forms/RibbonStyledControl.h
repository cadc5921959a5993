#pragma once

#include "platform/forms/Form.h"

namespace platform::forms {

// A plain form in the ribbon scheme's colours; the window that derives from it sets its client
// size and caption and places its controls itself.
class RibbonStyledControl : public Form {
    Q_OBJECT

public:
    explicit RibbonStyledControl(QWidget* parent = nullptr);
};

} // namespace platform::forms
