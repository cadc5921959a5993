/*
 * Hands device calls to the kernel and keeps its error results and errno as they are. Calls that a
 * signal interrupts are issued again, so callers of Ioctl and WaitReadable don't see EINTR. The
 * one object behind System holds no state; descriptors and mappings belong to the caller.
 */
#include "platform/video/V4l2Io.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform::video {

namespace {

class SystemV4l2Io final : public V4l2Io {
public:
    std::vector<std::string> Nodes() override {
        std::vector<std::string> nodes;
        DIR* dir = opendir("/dev");
        if (!dir)
            return nodes;
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            // A bare "video" is passed over: at least one character must follow, as in "video0".
            if (name.rfind("video", 0) == 0 && name.size() > 5)
                nodes.push_back("/dev/" + name);
        }
        closedir(dir);
        return nodes;
    }
    int Open(const std::string& path) override {
        return ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    }
    int Close(int fd) override { return ::close(fd); }
    int Ioctl(int fd, unsigned long request, void* argument) override {
        int result;
        do
            result = ::ioctl(fd, request, argument);
        while (result == -1 && errno == EINTR);
        return result;
    }
    void* Map(int fd, std::size_t length, off_t offset) override {
        return ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
    }
    int Unmap(void* address, std::size_t length) override { return ::munmap(address, length); }
    int WaitReadable(int fd, int timeoutMs) override {
        pollfd p{fd, POLLIN, 0};
        int result;
        do
            result = ::poll(&p, 1, timeoutMs);
        while (result == -1 && errno == EINTR);
        // poll reports these conditions unasked and counts them as success, leaving errno without
        // a reason, so one is supplied here. If POLLIN is set as well, the result stays 1 and the
        // waiting frame can still be taken.
        if (result > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)) && !(p.revents & POLLIN)) {
            errno = ENODEV;
            return -1;
        }
        return result;
    }
};

} // namespace

V4l2Io& V4l2Io::System() {
    static SystemV4l2Io io;
    return io;
}

} // namespace platform::video
