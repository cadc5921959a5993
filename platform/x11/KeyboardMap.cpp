/*
 * Answers keycode and modifier questions by searching the two flat tables given at construction.
 * GrabsFor joins the parts: keysym to keycodes, combination to base mask, then one grab per
 * keycode and lock variant. CleanState goes the other way and reduces an event's state to a mask
 * comparable with that base. Lock masks are looked up again on each call, not stored.
 */
#include "platform/x11/KeyboardMap.h"

#include "platform/x11/KeySymbols.h"

#include <algorithm>

namespace platform::x11 {

namespace {
// Bit n stands for row n of the modifier table, which ModifierMaskFor relies on.
constexpr std::uint16_t ShiftMask = 1 << 0;
constexpr std::uint16_t LockMask = 1 << 1;
constexpr std::uint16_t ControlMask = 1 << 2;
constexpr std::uint16_t Mod1Mask = 1 << 3;
constexpr std::uint16_t AllModifiers = 0xFF; // Shift, Lock, Control, Mod1..Mod5

constexpr std::uint32_t XK_Num_Lock = 0xFF7F;
constexpr std::uint32_t XK_Scroll_Lock = 0xFF14;
constexpr std::uint32_t XK_Alt_L = 0xFFE9;
constexpr std::uint32_t XK_Alt_R = 0xFFEA;
} // namespace

KeyboardMap::KeyboardMap(std::uint8_t minKeycode, std::uint8_t keysymsPerKeycode,
                         std::vector<std::uint32_t> keysyms, std::uint8_t keycodesPerModifier,
                         std::vector<std::uint8_t> modifierKeycodes)
    : minKeycode_(minKeycode), keysymsPerKeycode_(keysymsPerKeycode), keysyms_(std::move(keysyms)),
      keycodesPerModifier_(keycodesPerModifier), modifierKeycodes_(std::move(modifierKeycodes)) {}

// Keysym 0 fills unused columns and would match nearly any key, so it finds nothing. The bound of
// 255 keeps the cast to a keycode from wrapping.
std::vector<std::uint8_t> KeyboardMap::KeycodesFor(std::uint32_t keysym) const {
    std::vector<std::uint8_t> found;
    if (keysym == 0 || keysymsPerKeycode_ == 0)
        return found;
    const std::size_t count = keysyms_.size() / keysymsPerKeycode_;
    for (std::size_t i = 0; i < count && minKeycode_ + i <= 255; ++i) {
        const auto first = keysyms_.begin() + std::ptrdiff_t(i * keysymsPerKeycode_);
        if (std::find(first, first + keysymsPerKeycode_, keysym) != first + keysymsPerKeycode_)
            found.push_back(std::uint8_t(minKeycode_ + i));
    }
    return found;
}

std::vector<std::uint32_t> KeyboardMap::KeysymsOf(std::uint8_t keycode) const {
    if (keysymsPerKeycode_ == 0 || keycode < minKeycode_)
        return {};
    // With minKeycode_ 8 and 7 columns, keycode 10 starts at entry 14 and ends before 21.
    const std::size_t first = std::size_t(keycode - minKeycode_) * keysymsPerKeycode_;
    if (first + keysymsPerKeycode_ > keysyms_.size())
        return {};
    return {keysyms_.begin() + std::ptrdiff_t(first),
            keysyms_.begin() + std::ptrdiff_t(first + keysymsPerKeycode_)};
}

// A key listing 0xFF95 (KP_Home) and then 0xFFB7 (KP_7) gives 0x67 from the first loop; the second
// loop alone would stop at KP_Home, which has no code. For other keys the first non-empty column
// decides, even when that yields 0.
forms::Keys KeyboardMap::KeyCodeOf(std::uint8_t keycode) const {
    const std::vector<std::uint32_t> syms = KeysymsOf(keycode);
    // Keypad digits and operators sit in the second column while NumLock is off.
    for (const std::uint32_t sym : syms)
        if (sym >= 0xFFAA && sym <= 0xFFB9)
            if (const forms::Keys code = KeySymbols::FromKeySym(sym))
                return code;
    for (const std::uint32_t sym : syms)
        if (sym != 0)
            return KeySymbols::FromKeySym(sym);
    return 0;
}

bool KeyboardMap::IsModifierKey(std::uint8_t keycode) const {
    for (const std::uint32_t sym : KeysymsOf(keycode))
        if (sym != 0)
            return KeySymbols::IsModifierKeySym(sym);
    return false;
}

std::uint16_t KeyboardMap::ModifierMaskFor(std::uint32_t keysym) const {
    const std::vector<std::uint8_t> codes = KeycodesFor(keysym);
    std::uint16_t mask = 0;
    // The slot number divided by the row length is the modifier: with 4 slots per modifier, slot
    // 17 is row 4, so bit 0x10 (Mod2).
    for (std::size_t i = 0; i < modifierKeycodes_.size(); ++i) {
        const std::uint8_t code = modifierKeycodes_[i];
        if (code != 0 && keycodesPerModifier_ != 0 &&
            std::find(codes.begin(), codes.end(), code) != codes.end())
            mask |= std::uint16_t(1u << (i / keycodesPerModifier_));
    }
    return mask & AllModifiers;
}

std::uint16_t KeyboardMap::NumLockMask() const {
    return ModifierMaskFor(XK_Num_Lock);
}
std::uint16_t KeyboardMap::ScrollLockMask() const {
    return ModifierMaskFor(XK_Scroll_Lock);
}

std::uint16_t KeyboardMap::ModifierMask(forms::Keys keys) const {
    std::uint16_t mask = 0;
    if (keys & forms::keys::Shift)
        mask |= ShiftMask;
    if (keys & forms::keys::Control)
        mask |= ControlMask;
    if (keys & forms::keys::Alt) {
        std::uint16_t alt = ModifierMaskFor(XK_Alt_L) | ModifierMaskFor(XK_Alt_R);
        // Keep Alt on one bit: the lowest Mod bit that carries it (Mod1 on any usual keyboard).
        alt &= std::uint16_t(~(ShiftMask | LockMask | ControlMask));
        // alt & -alt leaves the lowest set bit: 0x48 (Mod1 and Mod4) becomes 0x08. A grab
        // demanding both would not match a press that sets one.
        mask |= alt ? std::uint16_t(alt & -alt) : Mod1Mask;
    }
    return mask;
}

// With NumLock on Mod2, state 0x0114 (button 1, Mod2, Control) becomes 0x0004.
std::uint16_t KeyboardMap::CleanState(std::uint16_t state) const {
    return state & AllModifiers & std::uint16_t(~(LockMask | NumLockMask() | ScrollLockMask()));
}

std::vector<KeyGrab> KeyboardMap::GrabsFor(forms::Keys keys) const {
    std::vector<KeyGrab> grabs;
    if (forms::keys::CodeOf(keys) == 0)
        return grabs;
    const std::vector<std::uint8_t> codes = KeycodesFor(KeySymbols::ToKeySym(keys));
    const std::uint16_t base = ModifierMask(keys);
    const std::vector<std::uint16_t> variants = LockVariants(base, NumLockMask(), ScrollLockMask());
    // Two keycodes under four variants make eight grabs.
    for (std::uint8_t code : codes)
        for (std::uint16_t mods : variants)
            grabs.push_back({code, mods});
    return grabs;
}

std::vector<std::uint16_t> KeyboardMap::LockVariants(std::uint16_t base, std::uint16_t numLock,
                                                     std::uint16_t scrollLock) {
    const std::uint16_t locks[] = {LockMask, numLock, scrollLock};
    std::vector<std::uint16_t> variants;
    // The three bits of subset choose the locks to add. Base 0x04 with NumLock 0x10 and no
    // ScrollLock gives 0x04, 0x06, 0x14, 0x16; subsets 4 to 7 repeat these and are dropped.
    for (unsigned subset = 0; subset < 8; ++subset) {
        std::uint16_t mods = base;
        for (unsigned bit = 0; bit < 3; ++bit)
            if (subset & (1u << bit))
                mods |= locks[bit];
        if (std::find(variants.begin(), variants.end(), mods) == variants.end())
            variants.push_back(mods);
    }
    return variants;
}

} // namespace platform::x11
