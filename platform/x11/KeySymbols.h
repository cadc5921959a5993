#pragma once

#include "platform/forms/Keys.h"

#include <cstdint>

namespace platform::x11 {

// Virtual-key codes (the numbers key combinations and the shortcut file keep) to X keysyms.
class KeySymbols {
public:
    // The keysym of a key code (modifier bits ignored); 0 when the code has none here. Letters
    // give their lower-case keysym, which sits in the first column of a keycode's list.
    static std::uint32_t ToKeySym(forms::Keys keyCode);
    // The key code of a keysym; 0 when none stands for it. Both cases of a letter give its code.
    static forms::Keys FromKeySym(std::uint32_t keysym);
    // Shift, Control, Alt, Super, Meta, Hyper, the locks and level shifts.
    static bool IsModifierKeySym(std::uint32_t keysym);
};

} // namespace platform::x11
