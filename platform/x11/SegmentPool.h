#pragma once

#include "platform/x11/SharedSegment.h"

#include <QImage>
#include <QSize>
#include <functional>
#include <memory>
#include <mutex>

struct xcb_connection_t;

namespace platform::x11 {

// Shared segments for one connection. A grab may hand its segment to the image it returns, so
// that the pixels are not copied again; the segment comes back when the last copy of that image
// goes, from whatever thread, and the next grab reuses it.
class SegmentPool : public std::enable_shared_from_this<SegmentPool> {
public:
    explicit SegmentPool(xcb_connection_t* connection) : connection_(connection) {}
    SegmentPool(const SegmentPool&) = delete;
    SegmentPool& operator=(const SegmentPool&) = delete;

    // A segment of at least size bytes, the spare one if there is one; null when the server
    // refuses to attach it.
    std::unique_ptr<SharedSegment> Take(std::size_t size);
    // Makes sure the spare holds at least size bytes, mapped and being faulted in, so that a
    // Take of that size soon after has only to attach it.
    void Prepare(std::size_t size);
    // Keeps one spare for reuse; a further one is detached.
    void Return(std::unique_ptr<SharedSegment> segment);
    // The connection is going away: segments are dropped without talking to the server.
    void Close();
    // Detaches and unmaps the spare: a screen-sized one is a lot of memory to keep while idle.
    void ReleaseSpare();
    // Bytes of the spare kept for the next grab, 0 when there is none.
    std::size_t SpareBytes();
    // Called, on the returning thread and outside the pool's lock, each time a segment comes back.
    void SetOnReturn(std::function<void()> onReturn);

    // An image over the segment's memory (32-bit pixels, bytesPerLine apart) that returns the
    // segment here when it is destroyed.
    QImage Wrap(std::unique_ptr<SharedSegment> segment, QSize size, qsizetype bytesPerLine, QImage::Format format);

private:
    xcb_connection_t* connection_;
    std::mutex mutex_;
    bool closed_ = false;
    std::unique_ptr<SharedSegment> spare_;
    std::function<void()> onReturn_;
};

} // namespace platform::x11
