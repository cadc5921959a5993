#pragma once

#include "platform/x11/WindowInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::x11 {

// The desktop's window list. Holds no state of its own.
class WindowManager {
public:
    static WindowManager& Default();

    // The viewable top-level windows, front to back, each with its children. A window manager's
    // frame is looked through: the client window that carries WM_STATE is reported, with the
    // frame's bounds. Without a window manager the plain children of the root are the top-level
    // windows (override-redirect ones, such as menus and tooltips, are left out either way).
    //
    // Opens a connection of its own to displayName (empty: $DISPLAY), so it may run on any
    // thread, and asks one level of the window hierarchy per round trip. Windows that vanish
    // while the snapshot is taken are left out. nullopt when the display cannot be reached or
    // the connection fails on the way.
    [[nodiscard]] std::optional<std::vector<WindowInfo>>
    GetTopLevelWindows(const std::string& displayName = {}) const;

    // Whether the window still exists now. UI thread only (Qt's connection); false without X.
    [[nodiscard]] static bool IsValid(std::uint32_t handle);
};

} // namespace platform::x11
