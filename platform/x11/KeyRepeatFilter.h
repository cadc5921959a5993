#pragma once

#include <array>
#include <cstdint>

namespace platform::x11 {

// Tells the first press of a held key from the auto-repeats that follow it. X repeats either as
// press after press (detectable auto-repeat) or as release+press pairs with one timestamp.
class KeyRepeatFilter {
public:
    // True when the press starts a physical press, false for an auto-repeat.
    bool Press(std::uint8_t keycode, std::uint32_t time);
    void Release(std::uint8_t keycode, std::uint32_t time);

private:
    struct State {
        bool down = false;
        bool released = false;
        std::uint32_t lastPress = 0;
        std::uint32_t releasedAt = 0;
    };
    // A key reported down for longer than this without a repeat is taken as released: a release
    // can be lost to another client's keyboard grab, and the key must not stay dead then.
    static constexpr std::uint32_t StaleMs = 2000;

    std::array<State, 256> keys_{};
};

} // namespace platform::x11
