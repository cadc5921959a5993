#pragma once

#include "platform/Status.h"

#include <cstdint>
#include <memory>
#include <vector>

struct xcb_connection_t;

namespace platform::x11 {

// One CRTC's gamma ramp: as many entries per channel as the server says the CRTC has.
struct CrtcGamma {
    std::uint32_t crtc = 0;
    std::vector<std::uint16_t> red, green, blue;

    bool operator==(const CrtcGamma&) const = default;
};

// The X server's gamma ramps through RandR (1.2 or later), on a connection of its own so that
// it can be used from whichever thread does the work, one thread at a time.
class GammaRamps {
public:
    GammaRamps();
    ~GammaRamps();
    GammaRamps(const GammaRamps&) = delete;
    GammaRamps& operator=(const GammaRamps&) = delete;

    // Every CRTC of the screen that has a ramp; an error with the reason the user is told when
    // the server has no RandR gamma, or only ramps without entries.
    platform::Status Read(std::vector<CrtcGamma>* ramps);
    // Sets each ramp; waits until the server has taken them all.
    platform::Status Write(const std::vector<CrtcGamma>& ramps);

private:
    platform::Status Connected() const;

    xcb_connection_t* connection_ = nullptr;
    std::uint32_t root_ = 0;
    bool randr_ = false;
};

} // namespace platform::x11
