#pragma once

class QWidget;

namespace platform::x11 {

class WindowHelper {
public:
    // Raises the window and gives it the input focus even when the program is in the background.
    // Returns false when the window has no native window yet.
    static bool ForceForeground(QWidget* window);
};

} // namespace platform::x11
