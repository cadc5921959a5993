/*
 * Sends key events to a HotKeyBox and checks the shortcut it stores, the text it shows and how
 * often it signals a change. The box is given a small keyboard table made here, so the results do
 * not depend on the machine's real layout. Keycodes in the events refer to that table, and a
 * keycode of 0 leaves only Qt's own key to go by.
 */
#include "platform/forms/HotKeyBox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using platform::forms::HotKeyBox;
using platform::forms::Keys;
namespace keys = platform::forms::keys;

namespace {

// A small US-like keyboard: two keysyms a keycode.
platform::x11::KeyboardMap TestKeyboard() {
    // Room for 100 keycodes from 8 up, two keysyms each. Keycode 38 lands at (38 - 8) * 2 = 60 for
    // a and 61 for A; keycodes not put stay 0.
    std::vector<std::uint32_t> syms(2 * 100, 0);
    auto put = [&](int code, std::uint32_t a, std::uint32_t b) {
        syms[std::size_t(code - 8) * 2] = a;
        syms[std::size_t(code - 8) * 2 + 1] = b;
    };
    put(10, '1', '!');
    put(38, 'a', 'A');
    put(50, 0xFFE1, 0);      // Shift_L
    put(37, 0xFFE3, 0);      // Control_L
    put(79, 0xFF95, 0xFFB7); // KP_Home / KP_7
    put(63, 0xFFAA, 0xFFAA); // KP_Multiply
    put(97, 0xFF50, 0);      // Home
    put(96, 0xFFC9, 0);      // F12
    // First keycode 8 and two keysyms a keycode must match the index sums above. In the modifier
    // list, 50 and 37 are the Shift and Control keycodes put above.
    return platform::x11::KeyboardMap(8, 2, syms, 1, {50, 0, 37, 0, 0, 0, 0, 0});
}

void Press(HotKeyBox& box, int qtKey, Qt::KeyboardModifiers mods, quint32 keycode) {
    // The keycode travels as the event's native scan code; the native key and native modifiers
    // stay 0.
    QKeyEvent e(QEvent::KeyPress, qtKey, mods, keycode, 0, 0);
    QCoreApplication::sendEvent(&box, &e);
}

} // namespace

TEST(HotKeyBox, TakesThePhysicalKeyWithItsModifiers) {
    struct Case {
        const char* name;
        int qtKey;
        Qt::KeyboardModifiers mods;
        quint32 keycode;
        Keys expected;
    };
    // Qt's key and the keycode disagree on purpose. Shift+1 arrives as Key_Exclam, but keycode 10
    // has 1 as its first keysym, giving 0x31. Keycodes 79 and 97 both arrive as Key_Home, yet the
    // first must become keypad 7 and the second 0x24.
    const Case cases[] = {
        {"Shift+1 is 1, not !", Qt::Key_Exclam, Qt::ShiftModifier, 10, keys::Shift | 0x31},
        {"a letter with Shift is the letter", Qt::Key_A, Qt::ShiftModifier | Qt::ControlModifier, 38,
         keys::Shift | keys::Control | keys::A},
        {"keypad 7 with NumLock off", Qt::Key_Home, Qt::KeypadModifier, 79, keys::NumPad0 + 7},
        {"keypad multiply", Qt::Key_Asterisk, Qt::KeypadModifier, 63, keys::Multiply},
        {"Control+Home", Qt::Key_Home, Qt::ControlModifier, 97, keys::Control | 0x24},
        {"Alt+F12", Qt::Key_F12, Qt::AltModifier, 96, keys::Alt | keys::F12},
        {"no keycode: Qt's key decides", Qt::Key_P, Qt::ControlModifier, 0, keys::Control | 0x50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HotKeyBox box;
        box.SetKeyboardMap(TestKeyboard());
        int changed = 0;
        QObject::connect(&box, &HotKeyBox::ShortcutChanged, [&] { ++changed; });
        Press(box, c.qtKey, c.mods, c.keycode);
        EXPECT_EQ(box.Shortcut(), c.expected);
        EXPECT_EQ(changed, 1);
    }
}

TEST(HotKeyBox, ModifiersAloneAreShownButNotTaken) {
    HotKeyBox box;
    box.SetKeyboardMap(TestKeyboard());
    // A stored shortcut shows that pressing modifiers changes the text only and leaves the value
    // alone.
    box.SetShortcut(keys::Control | keys::A);
    int changed = 0;
    QObject::connect(&box, &HotKeyBox::ShortcutChanged, [&] { ++changed; });
    Press(box, Qt::Key_Shift, Qt::ShiftModifier | Qt::ControlModifier, 50);
    EXPECT_EQ(box.Shortcut(), keys::Control | keys::A);
    EXPECT_EQ(box.text(), QStringLiteral("Ctrl+Shift+"));
    EXPECT_EQ(changed, 0);

    // Once no modifier is held, the text must go back to the stored shortcut.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, 50, 0, 0);
    QCoreApplication::sendEvent(&box, &release);
    EXPECT_EQ(box.text(), QStringLiteral("Ctrl+A"));
}

TEST(HotKeyBox, BackspaceIsAKeyAndNoneIsShownByName) {
    HotKeyBox box;
    box.SetKeyboardMap(TestKeyboard());
    EXPECT_EQ(box.text(), QStringLiteral("None"));
    // Backspace must be stored like other keys and not clear the box.
    Press(box, Qt::Key_Backspace, Qt::NoModifier, 0);
    EXPECT_EQ(box.Shortcut(), keys::Back);
    box.SetShortcut(keys::None);
    EXPECT_EQ(box.text(), QStringLiteral("None"));
}
