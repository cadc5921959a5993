#include "tests/support/LyingXServer.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testing_support {

namespace {

// Little-endian wire bytes; the client announces 'l' on the hosts these tests run on.
struct Bytes {
    std::vector<std::uint8_t> data;
    Bytes& U8(std::uint8_t v) {
        data.push_back(v);
        return *this;
    }
    Bytes& U16(std::uint16_t v) { return U8(std::uint8_t(v)).U8(std::uint8_t(v >> 8)); }
    Bytes& U32(std::uint32_t v) { return U16(std::uint16_t(v)).U16(std::uint16_t(v >> 16)); }
    Bytes& Pad(std::size_t n) {
        data.insert(data.end(), n, 0);
        return *this;
    }
};

bool ReadAll(int fd, void* buffer, std::size_t size) {
    auto* p = static_cast<std::uint8_t*>(buffer);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n <= 0)
            return false;
        p += n;
        size -= std::size_t(n);
    }
    return true;
}

bool WriteAll(int fd, const Bytes& bytes) {
    std::size_t done = 0;
    while (done < bytes.data.size()) {
        const ssize_t n = ::write(fd, bytes.data.data() + done, bytes.data.size() - done);
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

std::uint32_t Word(const std::vector<std::uint8_t>& request, std::size_t offset) {
    std::uint32_t v = 0;
    if (offset + 4 <= request.size())
        std::memcpy(&v, request.data() + offset, 4);
    return v;
}

Bytes SetupReply() {
    const char vendor[] = "fake";
    Bytes body;
    body.U32(1).U32(0x00200000).U32(0x001fffff).U32(0);
    body.U16(4).U16(0xffff).U8(1).U8(0).U8(0).U8(0).U8(32).U8(32).U8(8).U8(255).Pad(4);
    for (char c : std::string(vendor))
        body.U8(std::uint8_t(c));
    // One screen, no depths: enough for a client that only walks windows.
    body.U32(LyingXServer::kRoot).U32(0x20).U32(0xffffff).U32(0).U32(0);
    body.U16(640).U16(480).U16(170).U16(130).U16(1).U16(1).U32(0x21).U8(0).U8(0).U8(24).U8(0);
    Bytes reply;
    reply.U8(1).U8(0).U16(11).U16(0).U16(std::uint16_t(body.data.size() / 4));
    reply.data.insert(reply.data.end(), body.data.begin(), body.data.end());
    return reply;
}

Bytes Error(std::uint16_t sequence, std::uint8_t major, std::uint32_t value) {
    Bytes e;
    e.U8(0).U8(3 /* BadWindow */).U16(sequence).U32(value).U16(0).U8(major).Pad(21);
    return e;
}

} // namespace

LyingXServer::LyingXServer() {
    for (int number = 7000 + int(::getpid() % 1000); number < 9000 && display_.empty(); ++number) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The abstract name xcb tries first for display :N.
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && ::listen(fd, 1) == 0) {
            listener_ = fd;
            display_ = ":" + std::to_string(number);
        } else {
            ::close(fd);
        }
    }
    if (listener_ >= 0)
        thread_ = std::thread([this] { Serve(); });
}

LyingXServer::~LyingXServer() {
    if (listener_ >= 0)
        ::shutdown(listener_, SHUT_RDWR); // wakes an accept that never got its client
    if (thread_.joinable())
        thread_.join();
    if (listener_ >= 0)
        ::close(listener_);
}

std::vector<std::uint32_t> LyingXServer::AskedWindows() const {
    std::lock_guard lock(mutex_);
    return asked_;
}

void LyingXServer::Serve() {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    std::uint8_t header[12];
    bool ok = ReadAll(fd, header, sizeof header);
    if (ok) {
        const std::size_t name = header[6] | header[7] << 8;
        const std::size_t data = header[8] | header[9] << 8;
        std::vector<std::uint8_t> auth(((name + 3) & ~std::size_t(3)) + ((data + 3) & ~std::size_t(3)));
        ok = ReadAll(fd, auth.data(), auth.size()) && WriteAll(fd, SetupReply());
    }
    std::uint16_t sequence = 0;
    while (ok) {
        std::uint8_t head[4];
        if (!ReadAll(fd, head, sizeof head))
            break;
        const std::size_t words = head[2] | head[3] << 8;
        std::vector<std::uint8_t> request(words * 4);
        std::memcpy(request.data(), head, 4);
        if (words == 0 || !ReadAll(fd, request.data() + 4, request.size() - 4))
            break;
        ++sequence;
        const std::uint8_t opcode = head[0];
        const std::uint32_t window = Word(request, 4);
        Bytes reply;
        switch (opcode) {
        case 16: // InternAtom
            reply.U8(1).U8(0).U16(sequence).U32(0).U32(0x300u + sequence).Pad(20);
            break;
        case 20: // GetProperty: one window id, kClaimed claimed
            reply.U8(1).U8(32).U16(sequence).U32(1).U32(33 /* WINDOW */).U32(0).U32(kClaimed).Pad(12);
            reply.U32(kClient);
            break;
        case 15: { // QueryTree
            std::lock_guard lock(mutex_);
            asked_.push_back(window);
        }
            if (window == kRoot)
                reply.U8(1).U8(0).U16(sequence).U32(1).U32(kRoot).U32(0).U16(std::uint16_t(kClaimed)).Pad(14).U32(kClient);
            else if (window == kClient)
                reply.U8(1).U8(0).U16(sequence).U32(0).U32(kRoot).U32(kRoot).U16(0).Pad(14);
            else
                reply = Error(sequence, opcode, window);
            break;
        case 3:  // GetWindowAttributes
        case 14: // GetGeometry
        {
            std::lock_guard lock(mutex_);
            asked_.push_back(window);
        }
            reply = Error(sequence, opcode, window);
            break;
        default:
            reply = Error(sequence, opcode, window);
            break;
        }
        ok = WriteAll(fd, reply);
    }
    ::close(fd);
}

} // namespace testing_support
