#include "platform/x11/WindowHelper.h"

#include <QWidget>

namespace platform::x11 {

bool WindowHelper::ForceForeground(QWidget* window) {
    if (!window || !window->windowHandle())
        return false;
    window->raise();
    window->activateWindow();
    return true;
}

} // namespace platform::x11
