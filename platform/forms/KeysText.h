#pragma once

#include "platform/forms/Keys.h"

#include <QString>

namespace platform::forms {

// The one display text of a key combination, used wherever a shortcut is shown, copied or
// reported. Fixed English names, independent of the locale and the keyboard layout.
class KeysText {
public:
    // "Ctrl+Shift+P"; modifiers only ("Ctrl+Shift") when the key code is 0; empty for None.
    static QString ToDisplayString(Keys keys);
    // The name of a key code alone ("PrintScreen", "Num 5"); "Key 0xNN" for codes without one.
    static QString KeyName(Keys keyCode);
};

} // namespace platform::forms
