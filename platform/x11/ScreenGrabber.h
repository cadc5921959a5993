#pragma once

#include "platform/x11/PixelConverter.h"
#include "platform/x11/SharedSegment.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <optional>

struct xcb_connection_t;
struct xcb_screen_t;

namespace platform::x11 {

// Reads the pixels of a root window: through a reused shared-memory segment where the server
// allows it, else through plain GetImage requests.
class ScreenGrabber {
public:
    ScreenGrabber(xcb_connection_t* connection, const xcb_screen_t* screen);

    xcb_connection_t* Connection() const { return connection_; }
    // The root window's current rectangle (it changes when monitors are added or resized).
    QRect RootRect() const;
    // Copies area, which must lie inside the root, into the Format_RGB32 image dst at the
    // point at. False when the server refuses every way of reading it.
    [[nodiscard]] bool Grab(const QRect& area, QImage& dst, QPoint at);
    // The connection has gone away: drop the segment without talking to the server.
    void Abandon();
    bool UsesSharedMemory() const { return segment_.has_value(); }
    // The attached segment's id, 0 while none is attached; stays the same while it is reused.
    std::uint32_t SegmentId() const { return segment_ ? segment_->Id() : 0; }
    // Reads through plain GetImage from now on, as on a server without shared memory.
    void DisableSharedMemory() { segment_.reset(); }

    // The layout of a screen's root visual, with the colour table for indexed visuals.
    static PixelLayout RootLayout(xcb_connection_t* connection, const xcb_screen_t* screen, int* scanlinePad);

private:
    bool GrabShared(const QRect& area, QImage& dst, QPoint at);
    bool GrabPlain(const QRect& area, QImage& dst, QPoint at);
    qsizetype BytesPerLine(int width) const;

    xcb_connection_t* connection_;
    std::uint32_t root_;
    int depth_;
    int scanlinePad_ = 32;
    PixelLayout layout_;
    PixelConverter converter_;
    std::optional<SharedSegment> segment_; // empty when the server offers no usable shared memory
};

} // namespace platform::x11
