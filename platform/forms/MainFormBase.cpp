#include "platform/forms/MainFormBase.h"

namespace platform::forms {

MainFormBase::MainFormBase(QWidget* parent) : Form(parent) {
    setAttribute(Qt::WA_DontShowOnScreen);
    // Not a window the user goes back to: no taskbar entry should it ever be mapped.
    setAttribute(Qt::WA_QuitOnClose, false);
}

} // namespace platform::forms
