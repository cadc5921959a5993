#pragma once

#include "platform/forms/Keys.h"

#include <cstdint>
#include <vector>

namespace platform::x11 {

// One passive key grab: a keycode with an exact X modifier mask.
struct KeyGrab {
    std::uint8_t keycode = 0;
    std::uint16_t modifiers = 0;
    bool operator==(const KeyGrab&) const = default;
};

// The server's keyboard and modifier mappings, as read once, and what follows from them for
// grabbing. Pure data so that the rules can be tried on a made-up keyboard.
class KeyboardMap {
public:
    KeyboardMap() = default;
    // keysyms: keysymsPerKeycode entries for each keycode from minKeycode on. modifierKeycodes:
    // keycodesPerModifier entries for each of the 8 modifiers (Shift, Lock, Control, Mod1..Mod5),
    // 0 for an unused slot.
    KeyboardMap(std::uint8_t minKeycode, std::uint8_t keysymsPerKeycode, std::vector<std::uint32_t> keysyms,
                std::uint8_t keycodesPerModifier, std::vector<std::uint8_t> modifierKeycodes);

    // Every keycode whose list holds the keysym, in keycode order.
    std::vector<std::uint8_t> KeycodesFor(std::uint32_t keysym) const;
    // The modifier bits whose keycodes carry the keysym; 0 when none does.
    std::uint16_t ModifierMaskFor(std::uint32_t keysym) const;

    // The keysyms of one keycode, column by column; empty for a keycode the map does not hold.
    std::vector<std::uint32_t> KeysymsOf(std::uint8_t keycode) const;
    // The key code of the physical key: its first-column keysym, so that Shift+1 is 1 whatever
    // the layout puts above it; a keypad key gives its keypad code whatever NumLock says.
    forms::Keys KeyCodeOf(std::uint8_t keycode) const;
    // True for a key whose first keysym is a modifier (Shift, Control, Alt, Super, ...).
    bool IsModifierKey(std::uint8_t keycode) const;

    std::uint16_t NumLockMask() const;
    std::uint16_t ScrollLockMask() const;
    // The X mask of a combination's Shift / Control / Alt bits (Alt where Alt_L sits, else Mod1).
    std::uint16_t ModifierMask(forms::Keys keys) const;
    // The modifier bits of an event's state that a grab compares: locks and buttons removed.
    std::uint16_t CleanState(std::uint16_t state) const;

    // Every grab a combination needs: each keycode of its keysym under each lock variant. Empty
    // when it cannot be grabbed: key code 0 (on X that would take every key), a key code without
    // a keysym, or a keysym this keyboard has no keycode for.
    std::vector<KeyGrab> GrabsFor(forms::Keys keys) const;

    // base with every combination of Lock, NumLock and ScrollLock added, base first, no repeats
    // (a lock that is not mapped, or shares a bit with another, adds nothing new).
    static std::vector<std::uint16_t> LockVariants(std::uint16_t base, std::uint16_t numLock,
                                                   std::uint16_t scrollLock);

private:
    std::uint8_t minKeycode_ = 0;
    std::uint8_t keysymsPerKeycode_ = 0;
    std::vector<std::uint32_t> keysyms_;
    std::uint8_t keycodesPerModifier_ = 0;
    std::vector<std::uint8_t> modifierKeycodes_;
};

} // namespace platform::x11
