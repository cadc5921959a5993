#pragma once

class QWidget;

namespace platform::x11 {

// Whether a window of ours still shows on the X server. Hiding a window only asks the server and
// the window manager to take it away; a screenshot taken right after can still contain it, or
// the frame the window manager drew around it.
class WindowVisibility {
public:
    // True while the window's native window, or the window manager's frame around it, is
    // viewable. A window never shown is not on screen. Without an X server: whether Qt shows it.
    [[nodiscard]] static bool IsOnScreen(const QWidget* window);

    // Runs the event loop, without user input, until the (already hidden) window has left the
    // screen, then a moment longer so that the windows it uncovered can repaint themselves.
    // False when it was still on screen after timeoutMs.
    static bool WaitUntilOffScreen(const QWidget* window, int timeoutMs = 2000);
};

} // namespace platform::x11
