#pragma once

#include <cstdint>
#include <optional>

namespace platform::forms {

// A key combination: the virtual-key code in the low 16 bits, modifier flags above it. These are
// the numbers the shortcut file stores, so they never change with the X keyboard layout.
using Keys = std::uint32_t;

// Absent means "the default applies"; a present 0 means "explicitly no key".
using OptionalKeys = std::optional<Keys>;

namespace keys {
inline constexpr Keys None = 0;
inline constexpr Keys KeyCode = 0xFFFF;
inline constexpr Keys Shift = 0x10000;
inline constexpr Keys Control = 0x20000;
inline constexpr Keys Alt = 0x40000;
inline constexpr Keys Modifiers = Shift | Control | Alt;

inline constexpr Keys Back = 0x08;
inline constexpr Keys Return = 0x0D;
inline constexpr Keys Space = 0x20;
inline constexpr Keys PageUp = 0x21;
inline constexpr Keys PageDown = 0x22;
inline constexpr Keys PrintScreen = 0x2C;
inline constexpr Keys D0 = 0x30;
inline constexpr Keys A = 0x41;
inline constexpr Keys NumPad0 = 0x60;
inline constexpr Keys Multiply = 0x6A;
inline constexpr Keys Add = 0x6B;
inline constexpr Keys Separator = 0x6C;
inline constexpr Keys Subtract = 0x6D;
inline constexpr Keys Decimal = 0x6E;
inline constexpr Keys Divide = 0x6F;
inline constexpr Keys F1 = 0x70;
inline constexpr Keys F12 = 0x7B;

constexpr Keys CodeOf(Keys k) { return k & KeyCode; }
} // namespace keys

} // namespace platform::forms
