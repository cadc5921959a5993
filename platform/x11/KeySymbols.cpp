#include "platform/x11/KeySymbols.h"

namespace platform::x11 {

namespace {

std::uint32_t FixedKeySym(forms::Keys code) {
    switch (code) {
    case 0x08:
        return 0xFF08; // BackSpace
    case 0x09:
        return 0xFF09; // Tab
    case 0x0C:
        return 0xFF0B; // Clear
    case 0x0D:
        return 0xFF0D; // Return
    case 0x13:
        return 0xFF13; // Pause
    case 0x1B:
        return 0xFF1B; // Escape
    case 0x20:
        return 0x0020; // space
    case 0x21:
        return 0xFF55; // Prior
    case 0x22:
        return 0xFF56; // Next
    case 0x23:
        return 0xFF57; // End
    case 0x24:
        return 0xFF50; // Home
    case 0x25:
        return 0xFF51; // Left
    case 0x26:
        return 0xFF52; // Up
    case 0x27:
        return 0xFF53; // Right
    case 0x28:
        return 0xFF54; // Down
    case 0x2C:
        return 0xFF61; // Print
    case 0x2D:
        return 0xFF63; // Insert
    case 0x2E:
        return 0xFFFF; // Delete
    case 0x5D:
        return 0xFF67; // Menu
    case 0x6A:
        return 0xFFAA; // KP_Multiply
    case 0x6B:
        return 0xFFAB; // KP_Add
    case 0x6C:
        return 0xFFAC; // KP_Separator
    case 0x6D:
        return 0xFFAD; // KP_Subtract
    case 0x6E:
        return 0xFFAE; // KP_Decimal
    case 0x6F:
        return 0xFFAF; // KP_Divide
    case 0xBA:
        return 0x003B; // semicolon
    case 0xBB:
        return 0x003D; // equal
    case 0xBC:
        return 0x002C; // comma
    case 0xBD:
        return 0x002D; // minus
    case 0xBE:
        return 0x002E; // period
    case 0xBF:
        return 0x002F; // slash
    case 0xC0:
        return 0x0060; // grave
    case 0xDB:
        return 0x005B; // bracketleft
    case 0xDC:
        return 0x005C; // backslash
    case 0xDD:
        return 0x005D; // bracketright
    case 0xDE:
        return 0x0027; // apostrophe
    default:
        return 0;
    }
}

} // namespace

std::uint32_t KeySymbols::ToKeySym(forms::Keys keyCode) {
    const forms::Keys code = forms::keys::CodeOf(keyCode);
    if (code >= 0x30 && code <= 0x39) // digits: keysyms equal their ASCII codes
        return code;
    if (code >= 0x41 && code <= 0x5A) // letters: a..z
        return code + 0x20;
    if (code >= 0x60 && code <= 0x69) // KP_0..KP_9
        return 0xFFB0 + (code - 0x60);
    if (code >= 0x70 && code <= 0x87) // F1..F24
        return 0xFFBE + (code - 0x70);
    return FixedKeySym(code);
}

forms::Keys KeySymbols::FromKeySym(std::uint32_t keysym) {
    if (keysym >= 'a' && keysym <= 'z')
        return keysym - 0x20;
    if ((keysym >= 'A' && keysym <= 'Z') || (keysym >= '0' && keysym <= '9'))
        return keysym;
    if (keysym >= 0xFFB0 && keysym <= 0xFFB9)
        return 0x60 + (keysym - 0xFFB0);
    if (keysym >= 0xFFBE && keysym <= 0xFFD5)
        return 0x70 + (keysym - 0xFFBE);
    // The fixed table is small: search it backwards rather than keep a second copy.
    for (forms::Keys code = 1; code <= 0xFF; ++code)
        if (FixedKeySym(code) == keysym)
            return code;
    return 0;
}

bool KeySymbols::IsModifierKeySym(std::uint32_t keysym) {
    // Shift_L .. Hyper_R, and the ISO level and group shifts.
    return (keysym >= 0xFFE1 && keysym <= 0xFFEE) || (keysym >= 0xFE01 && keysym <= 0xFE13) ||
           keysym == 0xFF7E; // Mode_switch
}

} // namespace platform::x11
