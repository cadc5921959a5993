#pragma once

#include <cstdint>

class QWidget;

namespace platform::x11 {

class WindowHelper {
public:
    // Raises the window and gives it the input focus even when the program is in the background:
    // through the window manager's _NET_ACTIVE_WINDOW where it offers it and manages the window,
    // else by raising it and setting the focus directly. Returns false when the window has no native window
    // yet or the server refused the focus.
    static bool ForceForeground(QWidget* window);

    // The X server's current time, read from a property change on a window of a private
    // connection; XCB_CURRENT_TIME (0) when that fails.
    static std::uint32_t ServerTime();
};

} // namespace platform::x11
