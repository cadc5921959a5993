#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A minimal X server on an abstract socket whose replies no real server would give. It
// overstates counts: a _NET_CLIENT_LIST whose value_len and a root QueryTree whose
// children_len claim more entries than the reply carries. It holds one window, Client(), below
// the root; everything else is answered with BadWindow. Given gamma sizes, it also has RandR
// 1.2 with one CRTC per size, Crtc(i); a size of 0 is a CRTC without a ramp. Without them it
// has no RandR. Serves one connection, from a thread of its own.
class LyingXServer {
public:
    static constexpr std::uint32_t kRoot = 0x100;
    static constexpr std::uint32_t kClient = 0x200;
    // The count each lying reply claims; each carries one entry.
    static constexpr std::uint32_t kClaimed = 64;

    using Ramp = std::vector<std::uint16_t>;
    // One SetCrtcGamma the client sent, taken or refused (a size other than the CRTC's is
    // refused with BadMatch).
    struct GammaWrite {
        std::uint32_t crtc = 0;
        Ramp red, green, blue;
    };

    LyingXServer();
    explicit LyingXServer(const std::vector<std::uint16_t>& crtcGammaSizes);
    ~LyingXServer();
    LyingXServer(const LyingXServer&) = delete;
    LyingXServer& operator=(const LyingXServer&) = delete;

    static constexpr std::uint32_t Crtc(std::size_t index) { return 0x400 + std::uint32_t(index); }
    // What a CRTC of that size holds until a write is taken: no channel the identity, none
    // equal to another, so that a mixed-up or made-up ramp shows. Channel 0 red, 1 green, 2 blue.
    static Ramp FirstRamp(std::size_t size, int channel);

    // ":N", or empty when no display number could be had.
    const std::string& Display() const { return display_; }
    // Every window the client asked about (QueryTree, GetWindowAttributes, GetGeometry), in order.
    std::vector<std::uint32_t> AskedWindows() const;
    // Every SetCrtcGamma the client sent, in order.
    std::vector<GammaWrite> GammaWrites() const;

private:
    void Start();
    void Serve();

    bool randr_ = false;
    // Per CRTC: red, green, blue; all empty for a CRTC of size 0.
    std::vector<std::array<Ramp, 3>> ramps_;
    int listener_ = -1;
    std::string display_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::uint32_t> asked_;
    std::vector<GammaWrite> writes_;
};

} // namespace testing_support
