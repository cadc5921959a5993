#include "platform/x11/SharedSegment.h"


#include <cstdlib>
#include <memory>
#include <utility>
#include <sys/mman.h>
#include <unistd.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace platform::x11 {

SharedSegment::~SharedSegment() {
    Release(true);
}

bool SharedSegment::ServerSupports(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(connection, &xcb_shm_id);
    if (!ext || !ext->present)
        return false;
    std::unique_ptr<xcb_shm_query_version_reply_t, decltype(&std::free)> version(
        xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr), &std::free);
    // Descriptor passing (attach_fd) came with version 1.2.
    return version && (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 2));
}

bool SharedSegment::Reserve(std::size_t size) {
    if (!data_ || size > size_) {
        Release(true);
        if (!Map(size))
            return false;
    }
    return Attach();
}

bool SharedSegment::Map(std::size_t size) {
    if (data_ && size <= size_)
        return true;
    Release(true);
    // Grow in whole megabytes so that slightly larger rectangles reuse the segment.
    constexpr std::size_t step = std::size_t(1) << 20;
    const std::size_t capacity = (size + step - 1) / step * step;

    const int fd = memfd_create("screen-grab", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    if (ftruncate(fd, static_cast<off_t>(capacity)) != 0) {
        close(fd);
        return false;
    }
    void* mapped = mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped == MAP_FAILED) {
        close(fd);
        return false;
    }
    fd_ = fd;
    data_ = static_cast<std::uint8_t*>(mapped);
    size_ = capacity;
    // Fresh memory is zero-filled page by page where it is first written, by the server in the
    // grab; faulted in here on a few threads, ahead of the grab, it costs a fraction.
    prefault_.Start(data_, size_);
    return true;
}

bool SharedSegment::Attach() {
    if (id_) {
        prefault_.Wait();
        return true;
    }
    const xcb_shm_seg_t id = xcb_generate_id(connection_);
    // xcb sends the descriptor and closes it; the mapping keeps the memory alive for us.
    const int fd = std::exchange(fd_, -1);
    xcb_generic_error_t* error =
        xcb_request_check(connection_, xcb_shm_attach_fd_checked(connection_, id, fd, /*read_only=*/0));
    prefault_.Wait();
    if (error) {
        std::free(error);
        Release(false);
        return false;
    }
    id_ = id;
    return true;
}

void SharedSegment::Abandon() {
    Release(false);
}

void SharedSegment::Release(bool detach) {
    // The threads write into the mapping until they are done.
    prefault_.Wait();
    if (fd_ >= 0)
        close(std::exchange(fd_, -1));
    if (!data_)
        return;
    if (detach && id_)
        xcb_shm_detach(connection_, id_);
    munmap(data_, size_);
    data_ = nullptr;
    size_ = 0;
    id_ = 0;
}

} // namespace platform::x11
