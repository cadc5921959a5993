#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <optional>

namespace platform::x11 {

struct Monitor {
    QRect bounds;   // screen coordinates
    QRect workArea; // bounds less panels and docks
    bool primary = false;
};

// Screen geometry and screen grabs, in screen pixels.
class ScreenCapture {
public:
    static QList<Monitor> Monitors();
    // Bounding rectangle of all monitors; its top-left may be negative.
    static QRect GetVirtualScreenBounds();
    // The pixels of a screen rectangle as Format_RGB32 of exactly rect.size(); what lies
    // outside the root window is black. Never fails: without an X server the image is black.
    static QImage CaptureRectangle(const QRect& rect);

    // Tests replace the monitor layout where Xvfb cannot make it (a monitor left of the primary).
    static void SetMonitorsForTesting(std::optional<QList<Monitor>> monitors);
};

} // namespace platform::x11
