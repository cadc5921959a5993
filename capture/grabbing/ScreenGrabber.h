#pragma once

#include "capture/native/Win32.h"
#include "platform/x11/ScreenCapture.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <cstdint>
#include <functional>

namespace capture {

// Direct grabs of a window, the primary screen or every monitor, window icons, and image bytes.
// Holds no state; every image and byte array returned belongs to the caller, and a null image or
// an empty array means nothing was got. Grabs and icons: UI thread only.
class ScreenGrabber {
public:
    // The whole window, frame included, as the screen shows it now (from the window's own
    // pixmap when a compositor keeps one). Null for a window that is gone or not mapped.
    [[nodiscard]] static QImage CaptureWindowImage(Win32::HWND hWnd);
    [[nodiscard]] static QImage CapturePrimaryScreen();
    // Every monitor laid out as on the desktop; what no monitor covers has the desktop colour.
    [[nodiscard]] static QImage CaptureAllScreens();
    // The union of all monitor rectangles and the origin.
    [[nodiscard]] static QRect GetVirtualScreenBounds();

    // The window's icon near 32 x 32 (large) or 16 x 16 (small): from _NET_WM_ICON, else the
    // icon pixmap of WM_HINTS. Null when the window offers none.
    [[nodiscard]] static QImage GetWindowLargeIcon(std::int32_t hWnd);
    [[nodiscard]] static QImage GetWindowSmallIcon(std::int32_t hWnd);

    // PNG and icon files in memory, and images read back from bytes: empty in, empty out; bytes
    // that are no image give a null image and one warning.
    [[nodiscard]] static QByteArray ToPngBytes(const QImage& image);
    [[nodiscard]] static QByteArray IconToBytes(const QImage& icon);
    [[nodiscard]] static QImage BytesToIcon(const QByteArray& bytes);
    [[nodiscard]] static QImage BytesToBitmap(const QByteArray& bytes);

    [[nodiscard]] static QByteArray CaptureWindowPng(std::int32_t hWnd);
    [[nodiscard]] static QByteArray CaptureAllScreensPng();
    [[nodiscard]] static QByteArray GetWindowLargeIconPng(std::int32_t hWnd);
    [[nodiscard]] static QByteArray GetWindowSmallIconPng(std::int32_t hWnd);

    // The all-monitor picture from the given monitors, each grabbed by grab (screen rectangle to
    // image of its size), on desktop where no monitor reaches.
    using Grab = std::function<QImage(const QRect&)>;
    [[nodiscard]] static QImage ComposeScreens(const QList<platform::x11::Monitor>& monitors,
                                               const Grab& grab, const QColor& desktop);
    // The union of the origin and the monitors' bounds.
    [[nodiscard]] static QRect UnionWithOrigin(const QList<platform::x11::Monitor>& monitors);
    // What stands for the desktop where no monitor shows: X11 keeps no desktop colour of its own.
    static constexpr QRgb kDesktopColor = 0xff000000;
};

} // namespace capture
