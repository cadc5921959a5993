#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

struct xcb_connection_t;

namespace testing_support {

// The X server's gamma ramps as another client reads and sets them.
class GammaClient {
public:
    using Ramp = std::vector<std::uint16_t>;

    GammaClient();
    ~GammaClient();
    GammaClient(const GammaClient&) = delete;
    GammaClient& operator=(const GammaClient&) = delete;

    bool HasRamps() const { return !crtcs_.empty(); }
    std::size_t Count() const { return crtcs_.size(); }
    int Size(std::size_t crtc) const { return crtcs_[crtc].second; }

    // The same ramp on all three channels.
    void Set(std::size_t crtc, const Ramp& ramp);
    // One channel per ramp: red, green, blue.
    std::array<Ramp, 3> Get(std::size_t crtc) const;

    // Not the identity and short of full scale (it peaks at 61000), so that putting back what was
    // found cannot pass by chance.
    static Ramp FoundRamp(int size);
    static constexpr double kFoundPeak = 61000;

private:
    xcb_connection_t* c_;
    std::vector<std::pair<std::uint32_t, int>> crtcs_;
};

} // namespace testing_support
