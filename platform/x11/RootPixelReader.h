#pragma once

#include "platform/x11/PixelConverter.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

struct xcb_connection_t;
struct xcb_screen_t;

namespace platform::x11 {

class SegmentPool;

// Reads the pixels of a root window: through reused shared-memory segments where the server
// allows it, else through plain GetImage requests.
class RootPixelReader {
public:
    RootPixelReader(xcb_connection_t* connection, const xcb_screen_t* screen);
    ~RootPixelReader();
    RootPixelReader(const RootPixelReader&) = delete;
    RootPixelReader& operator=(const RootPixelReader&) = delete;

    xcb_connection_t* Connection() const { return connection_; }
    // The root window's current rectangle (it changes when monitors are added or resized).
    QRect RootRect() const;
    // area, which must lie inside the root, as a Format_RGB32 image; null when the server
    // refuses every way of reading it. With 32-bit pixels the image keeps the segment the
    // server wrote into, which returns to the pool when the image goes.
    QImage Grab(const QRect& area);
    // Readies the memory a Grab of area soon after will use, without waiting for the server.
    void Prepare(const QRect& area);
    // Copies area, which must lie inside the root, into the Format_RGB32 image dst at the
    // point at. False when the server refuses every way of reading it.
    [[nodiscard]] bool GrabInto(const QRect& area, QImage& dst, QPoint at);
    // The connection has gone away: drop the segments without talking to the server.
    void Abandon();

    bool UsesSharedMemory() const { return pool_ != nullptr; }
    // Reads through plain GetImage from now on, as on a server without shared memory.
    void DisableSharedMemory();
    // Converts the server's pixels here, as on a server without RENDER or shared pixmaps.
    void DisableServerCopy() { opaqueCopy_ = false; }
    bool UsesServerCopy() const { return opaqueCopy_; }
    // The id of the segment the last shared-memory grab used, 0 before the first.
    std::uint32_t LastSegmentId() const { return lastSegment_; }
    // Gives back the segment kept for the next grab; that grab then maps a fresh one.
    void ReleaseSpareSegment();
    // Bytes of the segment kept for the next grab, 0 when none is kept.
    std::size_t SpareSegmentBytes() const;
    // Called, on whatever thread lets the last copy of a grabbed image go, as its segment comes back.
    void SetOnSegmentReturn(std::function<void()> onReturn);

    // The layout of a screen's root visual, with the colour table for indexed visuals.
    static PixelLayout RootLayout(xcb_connection_t* connection, const xcb_screen_t* screen, int* scanlinePad);

private:
    QImage GrabShared(const QRect& area, QImage* dst, QPoint at);
    void SetUpOpaqueCopy(const xcb_screen_t* screen);
    bool OpaqueCopy(const QRect& area, std::uint32_t segment, qsizetype bytesPerLine);
    bool GrabPlain(const QRect& area, QImage& dst, QPoint at);
    qsizetype BytesPerLine(int width) const;

    xcb_connection_t* connection_;
    std::uint32_t root_;
    int depth_;
    int scanlinePad_ = 32;
    PixelLayout layout_;
    PixelConverter converter_;
    std::shared_ptr<SegmentPool> pool_; // null when the server offers no usable shared memory
    std::uint32_t lastSegment_ = 0;
    // Where RENDER and shared pixmaps allow, the server itself copies the root into the segment
    // as a8r8g8b8 with opaque alpha, which is Format_RGB32 as it stands: no pass over the pixels here.
    bool opaqueCopy_ = false;
    std::uint32_t rootPicture_ = 0;
    std::uint32_t argbFormat_ = 0;
};

} // namespace platform::x11
