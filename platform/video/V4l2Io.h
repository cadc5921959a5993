#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>
#include <vector>

namespace platform::video {

// The system calls the V4L2 code makes, so that tests can answer them as a camera would.
// Failures return -1 (MAP_FAILED for Map) with errno set, as the calls themselves do.
class V4l2Io {
public:
    virtual ~V4l2Io() = default;
    // The /dev/video* nodes, in any order.
    virtual std::vector<std::string> Nodes() = 0;
    virtual int Open(const std::string& path) = 0;
    virtual int Close(int fd) = 0;
    virtual int Ioctl(int fd, unsigned long request, void* argument) = 0;
    virtual void* Map(int fd, std::size_t length, off_t offset) = 0;
    virtual int Unmap(void* address, std::size_t length) = 0;
    // 1 when a frame can be taken, 0 after timeoutMs, -1 on failure.
    virtual int WaitReadable(int fd, int timeoutMs) = 0;

    // The kernel's.
    static V4l2Io& System();
};

} // namespace platform::video
