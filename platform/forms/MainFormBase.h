#pragma once

#include "platform/forms/Form.h"

namespace platform::forms {

// A program's main window that only hosts what lives in the notification area: showing it runs
// its OnShown and makes it count as open, but it is never put on the screen.
class MainFormBase : public Form {
    Q_OBJECT

public:
    explicit MainFormBase(QWidget* parent = nullptr);
};

} // namespace platform::forms
