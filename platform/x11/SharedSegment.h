#pragma once

#include "platform/system/PagePrefaulter.h"

#include <cstddef>
#include <cstdint>

struct xcb_connection_t;

namespace platform::x11 {

// A shared-memory segment that the X server can write images into, kept between grabs so that
// repeated grabs do not map new memory. The memory is passed to the server as a file
// descriptor, which works only over a local socket: a remote display fails to attach.
class SharedSegment {
public:
    explicit SharedSegment(xcb_connection_t* connection) : connection_(connection) {}
    ~SharedSegment();
    SharedSegment(const SharedSegment&) = delete;
    SharedSegment& operator=(const SharedSegment&) = delete;

    // True when the server offers shared memory with descriptor passing.
    static bool ServerSupports(xcb_connection_t* connection);

    // Makes the segment hold at least size bytes, attached; false when the server refuses it.
    [[nodiscard]] bool Reserve(std::size_t size);
    // Maps at least size bytes and starts faulting them in, without waiting for the server;
    // Reserve attaches the memory later. False when no memory can be had.
    [[nodiscard]] bool Map(std::size_t size);
    // Forgets the server's attachment without telling it: for a connection that has gone away
    // (the server detaches when its client disconnects).
    void Abandon();

    std::uint32_t Id() const { return id_; }
    std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    bool Attach();
    void Release(bool detach);

    xcb_connection_t* connection_;
    platform::system::PagePrefaulter prefault_;
    int fd_ = -1; // until the server has it
    std::uint32_t id_ = 0;
    std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace platform::x11
