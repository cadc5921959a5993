#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <optional>

namespace platform::x11 {

// Questions about any window on the desktop, ours or another program's, by X window id. UI thread
// only (Qt's connection); without an X server every answer is "no window".
//
// A top-level window is the client window that carries WM_STATE; the window manager's frame
// around it counts as its non-client area. Without a window manager the children of the root are
// the top-level windows.
class NativeWindows {
public:
    // The window under a screen point: the innermost viewable window (a click on a frame's
    // decoration gives the client inside the frame), or with innermost false the top-level
    // window. Windows whose input shape is empty (our own marks) are looked through. 0 over the
    // bare desktop.
    [[nodiscard]] static std::uint32_t WindowFromPoint(QPoint screenPoint, bool innermost = true);

    // _NET_WM_NAME, else WM_NAME, cut to at most maxChars characters (never inside one); empty
    // for a window without a name or no window.
    [[nodiscard]] static QString WindowText(std::uint32_t window, int maxChars);

    // Screen coordinates, border included; for a managed top-level window with the frame the
    // window manager draws (_NET_FRAME_EXTENTS, else the frame window's bounds). nullopt for a
    // window that does not exist.
    [[nodiscard]] static std::optional<QRect> WindowRect(std::uint32_t window);
    // The inside: (0, 0, width, height).
    [[nodiscard]] static std::optional<QRect> ClientRect(std::uint32_t window);
    // A screen point in the window's inside coordinates.
    [[nodiscard]] static std::optional<QPoint> ScreenToClient(std::uint32_t window, QPoint screenPoint);
    // The window holding this one; 0 for a top-level window, the root or no window.
    [[nodiscard]] static std::uint32_t Parent(std::uint32_t window);
    // Mapped, and every ancestor too.
    [[nodiscard]] static bool IsViewable(std::uint32_t window);
    // The window manager's active window (_NET_ACTIVE_WINDOW); 0 when it names none.
    [[nodiscard]] static std::uint32_t ForegroundWindow();

    // The window's pixels at the rectangle WindowRect gives, as Format_ARGB32: from the window's
    // own Composite pixmap when a compositor keeps one (nothing in front shows), else what the
    // screen shows there. Null for a window that is gone or not viewable.
    [[nodiscard]] static QImage GrabWindow(std::uint32_t window);
    // The window's own pixels when a compositor redirects it; null otherwise.
    [[nodiscard]] static QImage CompositePixmap(std::uint32_t window);
    // The bounding shape of the window (of its frame for a managed top-level window), relative to
    // WindowRect's top-left; nullopt when the window is not shaped or does not exist.
    [[nodiscard]] static std::optional<QRegion> ShapeRegion(std::uint32_t window);
};

} // namespace platform::x11
