/*
 * Keeps the latest press and release per keycode and judges each press against them before
 * overwriting them.
 */
#include "platform/x11/KeyRepeatFilter.h"

namespace platform::x11 {

bool KeyRepeatFilter::Press(std::uint8_t keycode, std::uint32_t time) {
    State& k = keys_[keycode];
    const bool pairedRepeat = k.released && k.releasedAt == time;
    // Unsigned subtraction gives the right distance even when the server's 32-bit time wraps.
    const bool heldRepeat = k.down && std::uint32_t(time - k.lastPress) < StaleMs;
    k.down = true;
    k.released = false;
    k.lastPress = time;
    return !pairedRepeat && !heldRepeat;
}

void KeyRepeatFilter::Release(std::uint8_t keycode, std::uint32_t time) {
    State& k = keys_[keycode];
    k.down = false;
    k.released = true;
    k.releasedAt = time;
}

} // namespace platform::x11
