#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <chrono>
#include <cstddef>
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
    // Starts readying the memory a CaptureRectangle of rect soon after will use (faulting in a
    // fresh buffer takes a while), so that other work can overlap it. Returns at once.
    static void PrepareCapture(const QRect& rect);

    // A grab reuses the shared memory of the one before, kept once no image holds it any more,
    // so that a second capture soon after the first is as quick. Kept this long after its last
    // use, it is given back: a screen-sized buffer is a lot for a program idle for days.
    static constexpr std::chrono::milliseconds kGrabBufferIdleRelease{5000};
    // Bytes of shared memory kept for the next grab, 0 when none is kept.
    static std::size_t KeptGrabBufferBytes();

    // Tests replace the monitor layout where Xvfb cannot make it (a monitor left of the primary).
    static void SetMonitorsForTesting(std::optional<QList<Monitor>> monitors);
    // Tests shorten the idle time after which the kept grab buffer goes; nullopt restores it.
    static void SetGrabBufferIdleReleaseForTesting(std::optional<std::chrono::milliseconds> delay);
};

} // namespace platform::x11
