#pragma once

#include <cstdint>

struct xcb_connection_t;
struct xcb_screen_t;

namespace platform::x11 {

// The UI thread's X connection is Qt's own; worker threads open their own.
class X11Connection {
public:
    // Qt's connection, or null when the application does not run on the xcb platform.
    static xcb_connection_t* Ui();
    // The screen Qt shows its windows on (the one the display name selects), or null.
    static xcb_screen_t* UiScreen();
    static std::uint32_t UiRoot();
    static bool Available() { return Ui() != nullptr; }
};

} // namespace platform::x11
