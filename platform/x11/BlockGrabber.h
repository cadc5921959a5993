#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>
#include <memory>

namespace platform::x11 {

// Grabs small blocks of the screen again and again (a magnifier's refresh), through Qt's own
// connection and one shared-memory segment kept from grab to grab. UI thread only.
class BlockGrabber {
public:
    BlockGrabber();
    ~BlockGrabber();
    BlockGrabber(const BlockGrabber&) = delete;
    BlockGrabber& operator=(const BlockGrabber&) = delete;

    // False without an X server (Qt runs on another platform).
    bool Available() const;
    // The part of the screen that can be grabbed: the root window within the monitors' bounding
    // rectangle; empty without an X server.
    QRect Bounds();
    // area, which must lie inside Bounds(), as Format_RGB32; null when the server refuses it.
    // The image may hold the shared segment: drop it before the next grab, so the segment is
    // reused rather than a new one attached.
    QImage Grab(const QRect& area);
    bool UsesSharedMemory() const;
    // The shared segment the last grab went through; 0 before the first or without shared memory.
    std::uint32_t LastSegmentId() const;

private:
    struct Grabber;
    std::unique_ptr<Grabber> grabber_; // null without an X server
    QRect root_;
    QRect desktop_; // the monitors' rectangle root_ was read for
};

} // namespace platform::x11
