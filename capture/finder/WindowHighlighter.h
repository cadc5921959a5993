#pragma once

#include "capture/native/Win32.h"

#include <QImage>
#include <QRect>
#include <QRegion>

namespace capture {

// Marks one window of the desktop at a time: a red frame 3 pixels wide for a child window, a
// translucent green over the inside of a top-level window. UI thread only.
class WindowHighlighter {
public:
    // Marks the window unless its mark already shows. A window whose rectangle cannot be read
    // gets no mark.
    static void Highlight(Win32::HWND hWnd);
    // Removes the mark when it lies over hWnd; the window then shows as it is.
    static void Refresh(Win32::HWND hWnd);
    // Removes any mark.
    static void RefreshAll();

    // The window marked last; 0 before the first mark.
    [[nodiscard]] static Win32::HWND LastHighlightedWindow();
    // Whether a mark shows now, and where on the screen.
    [[nodiscard]] static bool IsMarkShown();
    [[nodiscard]] static QRect MarkRectangle();

    // The pixels the frame of a child window of the given size covers: those a 3-pixel pen
    // draws along (0, 0, width - 3, height - 3), inside the window.
    [[nodiscard]] static QRegion FrameRegion(QSize size);
    // The screen's pixels under a top-level window's inside with the green laid over them.
    [[nodiscard]] static QImage Tint(QImage screen);

    static constexpr QRgb kFrameColor = 0xffff0000;
    static constexpr QRgb kTintColor = 0x32008000; // alpha 50

private:
    static Win32::HWND lastHighlightedWindow;
};

} // namespace capture
