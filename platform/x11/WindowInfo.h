#pragma once

#include <QRect>
#include <cstdint>
#include <vector>

namespace platform::x11 {

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };

// One window of a window-list snapshot, as the X server described it when the snapshot was taken.
// A plain value, so that whatever is built from a window list can be tested without a server.
struct WindowInfo {
    // The window itself; for a top-level window the client window that carries WM_STATE.
    std::uint32_t Handle = 0;
    // Top level only: the child of the root that holds the client (the window manager's frame),
    // equal to Handle when the window is not framed.
    std::uint32_t Frame = 0;
    // Screen coordinates, border included; for a framed top-level window the frame's bounds.
    QRect Bounds;
    // The window is viewable: mapped, and every ancestor too.
    bool Visible = false;
    WindowState State = WindowState::Normal;
    // Top level only: _NET_WM_PID, 0 when the window does not say.
    std::int64_t ProcessId = 0;
    // Child windows, front to back.
    std::vector<WindowInfo> Children;

    [[nodiscard]] WindowState GetWindowState() const { return State; }
};

} // namespace platform::x11
