/*
 * Plays the server side of the X11 wire protocol by hand for one client, with some replies whose
 * counts exceed their contents. A constructor prepares any gamma ramps and calls Start(), which
 * binds a display number and starts a thread running Serve(). That loop reads a request, builds
 * the answer in a Bytes and writes it, handing RandR requests to Randr(). From then on only that
 * thread touches the ramps, while the lists of asked windows and gamma writes are shared with the
 * test under mutex_.
 */
#include "tests/support/LyingXServer.h"

#include <algorithm>
#include <cstring>
#include <optional>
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

// Loops because a stream read may return only part of size. End of stream fails like an error,
// which is how Serve() sees the client leave.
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

// Gives 0 when the request is too short to hold the value, so callers need no length check of
// their own.
std::uint32_t Word(const std::vector<std::uint8_t>& request, std::size_t offset) {
    std::uint32_t v = 0;
    if (offset + 4 <= request.size())
        std::memcpy(&v, request.data() + offset, 4);
    return v;
}

// The vendor string is 4 bytes long and so needs no padding; one of another length would have to
// be padded to a multiple of 4. The body is 32 fixed bytes, 4 of vendor and 40 of screen: 76
// bytes, announced as 19 words.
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

constexpr std::uint8_t kBadWindow = 3;
constexpr std::uint8_t kBadMatch = 8;
// Where this server puts RandR; any major opcode of 128 or more would do.
constexpr std::uint8_t kRandrOpcode = 140;
constexpr std::uint8_t kRandrFirstError = 150;
// X numbers an extension's errors from the base that QueryExtension announces; BadCrtc is RandR's
// second, hence 151.
constexpr std::uint8_t kBadCrtc = kRandrFirstError + 1;

Bytes Error(std::uint16_t sequence, std::uint8_t major, std::uint32_t value, std::uint8_t code = kBadWindow,
            std::uint16_t minor = 0) {
    Bytes e;
    e.U8(0).U8(code).U16(sequence).U32(value).U16(minor).U8(major).Pad(21);
    return e;
}

std::uint16_t Half(const std::vector<std::uint8_t>& request, std::size_t offset) {
    return offset + 2 <= request.size() ? std::uint16_t(request[offset] | request[offset + 1] << 8) : 0;
}

// Three ramps of n entries each, from offset on.
std::array<LyingXServer::Ramp, 3> Ramps(const std::vector<std::uint8_t>& request, std::size_t offset,
                                        std::size_t n) {
    std::array<LyingXServer::Ramp, 3> ramps;
    for (LyingXServer::Ramp& ramp : ramps)
        for (std::size_t i = 0; i < n; ++i, offset += 2)
            ramp.push_back(Half(request, offset));
    return ramps;
}

} // namespace

LyingXServer::LyingXServer() {
    Start();
}

LyingXServer::LyingXServer(const std::vector<std::uint16_t>& crtcGammaSizes) : randr_(true) {
    for (std::uint16_t size : crtcGammaSizes)
        ramps_.push_back({FirstRamp(size, 0), FirstRamp(size, 1), FirstRamp(size, 2)});
    // Must come after the ramps are filled, because the thread it starts reads them without a
    // lock.
    Start();
}

// Spreads 0 to 60000 over the entries and lifts each channel by another 1000: size 4, channel 1
// gives 2000, 22000, 42000, 62000. The highest value, 63000 on channel 2, fits 16 bits. Size 1 is
// set apart to avoid dividing by zero.
LyingXServer::Ramp LyingXServer::FirstRamp(std::size_t size, int channel) {
    Ramp ramp(size);
    for (std::size_t i = 0; i < size; ++i)
        ramp[i] = std::uint16_t(1000 * (channel + 1) + (size > 1 ? i * 60000 / (size - 1) : 0));
    return ramp;
}

void LyingXServer::Start() {
    // Starting from the process id makes test programs that run side by side likely to begin at
    // different numbers: process 12345 begins at 7345. Where bind fails because a number is taken,
    // the next is tried, up to 8999.
    for (int number = 7000 + int(::getpid() % 1000); number < 9000 && display_.empty(); ++number) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The abstract name xcb tries first for display :N.
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(number);
        // sun_path[0] stays 0, which marks an abstract address. Such names are counted, not
        // terminated, so length covers exactly that 0 and the name.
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

// Once a client is connected, Serve() runs until that connection ends, so the client must be
// closed first or the join waits for it. listener_ is closed after the join, when the thread no
// longer uses it.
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

std::vector<LyingXServer::GammaWrite> LyingXServer::GammaWrites() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

namespace {

// RandR's replies; each CRTC's gamma size is its ramps' length. A SetCrtcGamma goes to *write.
void Randr(const std::vector<std::uint8_t>& request, std::uint16_t sequence,
           std::vector<std::array<LyingXServer::Ramp, 3>>& ramps,
           std::optional<LyingXServer::GammaWrite>* write, Bytes* reply) {
    using Ramp = LyingXServer::Ramp;
    const std::uint8_t minor = request[1];
    const std::uint32_t crtc = Word(request, 4);
    // Unsigned, so an id below Crtc(0) wraps to a huge index, and known tests the lower bound as
    // well. With two CRTCs, 0x401 gives index 1 and 0x402 is unknown.
    const std::size_t index = crtc - LyingXServer::Crtc(0);
    const bool known = crtc >= LyingXServer::Crtc(0) && index < ramps.size();
    // A case that returns has settled its answer; one that breaks out ends in the BadCrtc error
    // after the switch.
    switch (minor) {
    case 0: // QueryVersion
        reply->U8(1).U8(0).U16(sequence).U32(0).U32(1).U32(2).Pad(16);
        return;
    case 25: { // GetScreenResourcesCurrent: CRTCs only, no outputs or modes
        const auto count = std::uint16_t(ramps.size());
        reply->U8(1).U8(0).U16(sequence).U32(count).U32(1).U32(1).U16(count).U16(0).U16(0).U16(0).Pad(8);
        for (std::size_t i = 0; i < ramps.size(); ++i)
            reply->U32(LyingXServer::Crtc(i));
        return;
    }
    case 22: // GetCrtcGammaSize
        if (!known)
            break;
        reply->U8(1).U8(0).U16(sequence).U32(0).U16(std::uint16_t(ramps[index][0].size())).Pad(22);
        return;
    case 23: { // GetCrtcGamma
        if (!known)
            break;
        const std::size_t n = ramps[index][0].size();
        // The length counts the 4-byte words after the first 32 bytes, rounded up. Five entries
        // per channel make 30 bytes, so 8 words, and the Pad below adds the missing 2 bytes.
        reply->U8(1).U8(0).U16(sequence).U32(std::uint32_t((6 * n + 3) / 4)).U16(std::uint16_t(n)).Pad(22);
        for (const Ramp& ramp : ramps[index])
            for (std::uint16_t v : ramp)
                reply->U16(v);
        reply->Pad((4 - 6 * n % 4) % 4);
        return;
    }
    case 24: { // SetCrtcGamma: no reply unless refused
        const std::size_t n = Half(request, 8);
        const std::array<Ramp, 3> sent = Ramps(request, 12, n);
        *write = LyingXServer::GammaWrite{crtc, sent[0], sent[1], sent[2]};
        if (!known)
            break;
        // The entry count must match the CRTC's and the bytes must really be there: 256 entries
        // need 12 + 1536 = 1548. A refused write is still reported through *write but leaves the
        // ramps as they were.
        if (n != ramps[index][0].size() || 12 + 6 * n > request.size()) {
            *reply = Error(sequence, kRandrOpcode, crtc, kBadMatch, minor);
            return;
        }
        ramps[index] = sent;
        return;
    }
    default:
        *reply = Error(sequence, kRandrOpcode, 0, kBadMatch, minor);
        return;
    }
    *reply = Error(sequence, kRandrOpcode, crtc, kBadCrtc, minor);
}

} // namespace

void LyingXServer::Serve() {
    const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return;
    std::uint8_t header[12];
    bool ok = ReadAll(fd, header, sizeof header);
    if (ok) {
        // The client's authorization name and data follow, each padded to 4 bytes: lengths 18 and
        // 16 take 20 + 16 = 36. They are read only to reach the first request; their content is
        // ignored.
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
        // Raised before answering, since X counts the first request after setup as 1 and the
        // client matches replies by this number.
        ++sequence;
        const std::uint8_t opcode = head[0];
        const std::uint32_t window = Word(request, 4);
        Bytes reply;
        if (opcode == kRandrOpcode && randr_) {
            std::optional<GammaWrite> write;
            Randr(request, sequence, ramps_, &write, &reply);
            if (write) {
                std::lock_guard lock(mutex_);
                writes_.push_back(std::move(*write));
            }
            ok = WriteAll(fd, reply);
            continue;
        }
        switch (opcode) {
        case 98: { // QueryExtension: RandR only, and only when made with gamma sizes
            // The name's length is at byte 4 and its text starts at byte 8. Both ends are clamped
            // to the request, so an overstated length yields a shorter name.
            const std::size_t from = std::min<std::size_t>(8, request.size());
            const std::size_t to = std::min(request.size(), from + Half(request, 4));
            const std::string name(request.begin() + std::ptrdiff_t(from),
                                   request.begin() + std::ptrdiff_t(to));
            const bool present = randr_ && name == "RANDR";
            reply.U8(1).U8(0).U16(sequence).U32(0).U8(present).U8(present ? kRandrOpcode : 0).U8(0);
            reply.U8(present ? kRandrFirstError : 0).Pad(20);
            break;
        }
        case 43: // GetInputFocus, which a checked request without a reply waits on
            reply.U8(1).U8(0).U16(sequence).U32(0).U32(kRoot).Pad(20);
            break;
        case 16: // InternAtom
            // The atom comes from the sequence number, not the name: request 5 gets 0x305, and
            // asking again for the same name gives another atom.
            reply.U8(1).U8(0).U16(sequence).U32(0).U32(0x300u + sequence).Pad(20);
            break;
        case 20: // GetProperty: one window id, kClaimed claimed
            // The length of one word is true, while value_len claims 64 items, or 256 bytes. The
            // same answer goes out whatever window or property was asked for.
            reply.U8(1).U8(32).U16(sequence).U32(1).U32(33 /* WINDOW */).U32(0).U32(kClaimed).Pad(12);
            reply.U32(kClient);
            break;
        case 15: { // QueryTree
            std::lock_guard lock(mutex_);
            asked_.push_back(window);
        }
            if (window == kRoot)
                reply.U8(1)
                    .U8(0)
                    .U16(sequence)
                    .U32(1)
                    .U32(kRoot)
                    .U32(0)
                    .U16(std::uint16_t(kClaimed))
                    .Pad(14)
                    .U32(kClient);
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
            // Requests that have no reply in X end here too, as does RandR's opcode when randr_ is
            // false.
            reply = Error(sequence, opcode, window);
            break;
        }
        ok = WriteAll(fd, reply);
    }
    ::close(fd);
}

} // namespace testing_support
