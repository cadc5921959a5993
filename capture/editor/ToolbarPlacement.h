#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace capture {

// Where the editor has put the toolbar relative to the selection; the values are those of the
// toolbar's own dock style, so the editor hands it over by value.
enum class ToolbarDock { None = 0, Top = 1, BottomUp = 2, Bottom = 3 };

struct ToolbarPosition {
    QPoint location;
    ToolbarDock dock = ToolbarDock::None;

    friend bool operator==(const ToolbarPosition&, const ToolbarPosition&) = default;
};

// The desktop as the overlay sees it, all in client coordinates.
struct DesktopLayout {
    QRect client;                // the virtual desktop, the bounding box of all monitors
    std::vector<QRect> monitors; // may leave parts of `client` uncovered when sizes differ
    QRect primary;
};

// Placement of the drawing toolbar beside the selection and of the style panel beside the
// toolbar. Rectangles are left/top inclusive, right/bottom exclusive.
//
// Where the placement against the whole desktop would put the toolbar, or the panel that opens
// beside it, on a part of the bounding box that no monitor shows, the same rule is applied
// within the monitor that holds most of the selection.
namespace ToolbarPlacement {

// Room that must stay free below the toolbar for it to go under the selection.
inline constexpr int DefaultBottomReserve = 40;
// Space between selection, toolbar and panel.
inline constexpr int Gap = 2;
inline constexpr int WhiteboardRightInset = 350;
inline constexpr int WhiteboardTopInset = 50;

// Below the selection when room for the toolbar and the reserve is left under it, else above it,
// else inside it at its bottom edge; right-aligned with the selection, never clamped sideways.
// In whiteboard mode the whiteboard placement instead.
[[nodiscard]] ToolbarPosition PlaceToolbar(const QRect& selection, QSize toolbar, QSize panel,
                                           const DesktopLayout& desktop, bool whiteboard,
                                           int bottomReserve = DefaultBottomReserve);
// Near the top right of the desktop, docked Bottom.
[[nodiscard]] ToolbarPosition PlaceWhiteboardToolbar(const QRect& selection, QSize toolbar, QSize panel,
                                                     const DesktopLayout& desktop);
// Centred on the primary monitor, docked Bottom: the first placement of a full-screen capture.
// Later placements of the same editor use PlaceToolbar.
[[nodiscard]] ToolbarPosition PlaceFullScreenToolbar(QSize toolbar, const DesktopLayout& desktop);
// 2 pixels above the toolbar when it docks Top or BottomUp, 2 below when Bottom, the client
// origin when None.
[[nodiscard]] QPoint PlaceStylePanel(const QRect& toolbarBounds, ToolbarDock dock, QSize panel);

} // namespace ToolbarPlacement
} // namespace capture
