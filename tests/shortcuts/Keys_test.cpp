/*
 * Compares key values with their display texts, their X11 keysyms and the key grabs they lead to,
 * then feeds timed events to the repeat filter. A key value holds the key code in its low 16 bits
 * and the modifiers above them. The keyboard tests use a small invented table instead of the
 * machine's own, so keycodes and modifier bits are the same on any computer. Most tests walk a
 * table of cases, with a trace naming the case that failed.
 */
#include "platform/forms/KeysText.h"
#include "platform/x11/KeyRepeatFilter.h"
#include "platform/x11/KeySymbols.h"
#include "platform/x11/KeyboardMap.h"

#include <gtest/gtest.h>

using namespace platform::forms;
using platform::x11::KeyboardMap;
using platform::x11::KeyGrab;
using platform::x11::KeySymbols;

// The modifier bits are 0x10000 for Shift, 0x20000 for Ctrl and 0x40000 for Alt, and the text
// lists them as Ctrl, Shift, Alt whatever their numeric order. So 0x70041 is all three bits plus
// 0x41 and reads Ctrl+Shift+Alt+A.
TEST(KeysText, DisplayTexts) {
    struct Case {
        Keys keys;
        const char* text;
    } cases[] = {
        {0, ""},
        {0x2C, "PrintScreen"},
        {0x2002C, "Ctrl+PrintScreen"},
        {0x30050, "Ctrl+Shift+P"},
        {0x2007B, "Ctrl+F12"},
        {0x70041, "Ctrl+Shift+Alt+A"},
        {0x40000 | 0x35, "Alt+5"},
        {0x30000, "Ctrl+Shift"}, // modifiers without a key still show
        {0x10000 | 0x60, "Shift+Num 0"},
        {0x69, "Num 9"},
        {0x6A, "Num *"},
        {0x6C, "Num Separator"},
        {0x6F, "Num /"},
        {0x08, "Backspace"},
        {0x20, "Space"},
        {0x21, "PageUp"},
        {0x22, "PageDown"},
        {0x70, "F1"},
        {0x87, "F24"},
        {0xE7, "Key 0xE7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(KeysText::ToDisplayString(c.keys), QString::fromLatin1(c.text));
    }
}

// Letters map to the lower-case keysym, because Shift travels as a modifier and not in the keysym:
// 0x50 gives 'p'. A result of 0 means the code has no keysym.
TEST(KeySymbols, KeyCodeToKeySym) {
    struct Case {
        Keys code;
        std::uint32_t keysym;
    } cases[] = {
        {0x2C, 0xFF61},           // Print
        {0x21, 0xFF55},           // Prior
        {0x22, 0xFF56},           // Next
        {0x20, 0x20},             // space
        {0x08, 0xFF08},           // BackSpace
        {0x41, 'a'}, {0x50, 'p'}, {0x5A, 'z'},
        {0x30, '0'}, {0x39, '9'},
        {0x60, 0xFFB0}, {0x69, 0xFFB9}, // KP_0, KP_9
        {0x6A, 0xFFAA}, {0x6B, 0xFFAB}, {0x6C, 0xFFAC}, {0x6D, 0xFFAD}, {0x6E, 0xFFAE}, {0x6F, 0xFFAF},
        {0x70, 0xFFBE}, {0x7B, 0xFFC9}, // F1, F12
        {0x3002C, 0xFF61},        // modifier bits are not part of the key
        {0, 0}, {0x07, 0}, {0xFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(KeySymbols::ToKeySym(c.code), c.keysym);
    }
}

TEST(KeySymbols, EveryKeyOfTheKeyListHasAKeySym) {
    std::vector<Keys> offered = {0x2C, 0x21, 0x22, 0x20, 0x08};
    for (Keys k = 0x41; k <= 0x5A; ++k) offered.push_back(k);
    for (Keys k = 0x30; k <= 0x39; ++k) offered.push_back(k);
    for (Keys k = 0x60; k <= 0x6F; ++k) offered.push_back(k);
    for (Keys k = 0x70; k <= 0x7B; ++k) offered.push_back(k);
    // 5 named keys, 26 letters, 10 digits, 16 keypad keys and 12 function keys make 69.
    ASSERT_EQ(offered.size(), 69u); // the list's 70 entries less None
    std::set<std::uint32_t> seen;
    for (Keys k : offered) {
        SCOPED_TRACE(k);
        const std::uint32_t sym = KeySymbols::ToKeySym(k);
        EXPECT_NE(sym, 0u);
        EXPECT_TRUE(seen.insert(sym).second) << "two keys share a keysym";
        // A name starting with "Key 0x" is the fallback for a code without a name of its own, as
        // 0xE7 shows above.
        EXPECT_FALSE(KeysText::KeyName(k).startsWith(QLatin1String("Key 0x")));
    }
}

namespace {

// A small keyboard: keycode 10 = p/P, 11 = Num_Lock, 12 = Scroll_Lock, 13 = Alt_L, 14 = Print,
// 15 = KP_Insert/KP_0, 16 = Shift_L, 17 = Control_L, 18 = another p (a second keycode).
constexpr std::uint32_t NoSym = 0;
// An argument of 8 or more leaves that modifier unmapped, since X has eight modifiers, numbered 0
// to 7.
KeyboardMap FakeKeyboard(std::uint8_t numLockModifier, std::uint8_t scrollLockModifier,
                         std::uint8_t altModifier = 3) {
    // Two keysyms per keycode, starting at keycode 10, so keycode k begins at index (k - 10) * 2.
    // Keycode 15 has index 10 for KP_Insert and index 11 for KP_0.
    std::vector<std::uint32_t> syms = {
        'p', 'P',  0xFF7F, NoSym, 0xFF14, NoSym, 0xFFE9, NoSym, 0xFF61, NoSym,
        0xFF9E, 0xFFB0, 0xFFE1, NoSym, 0xFFE3, NoSym, 'p', 'P',
    };
    // Two slots per modifier: Shift, Lock, Control, Mod1..Mod5.
    std::vector<std::uint8_t> mods(16, 0);
    mods[0 * 2] = 16;
    mods[2 * 2] = 17;
    if (altModifier < 8) mods[altModifier * 2] = 13;
    if (numLockModifier < 8) mods[numLockModifier * 2] = 11;
    // Scroll Lock takes the second slot, so it can share a modifier with Num Lock without
    // overwriting it: with both at 5 they fill slots 10 and 11.
    if (scrollLockModifier < 8) mods[scrollLockModifier * 2 + 1] = 12;
    return KeyboardMap(10, 2, syms, 2, mods);
}

// The bit of modifier n is 1 << n, so index 4 in the modifier map gives Mod2, 16.
constexpr std::uint16_t Shift = 1, Lock = 2, Control = 4, Mod1 = 8, Mod2 = 16, Mod3 = 32, Mod5 = 128;

} // namespace

TEST(KeyboardMap, LockMasksComeFromTheModifierMap) {
    struct Case {
        const char* name;
        std::uint8_t numLockAt, scrollLockAt;
        std::uint16_t numLock, scrollLock;
        // Compared as a vector, so order counts too. Three separate locks give 2 * 2 * 2 = 8
        // variants; an absent lock, or two on one bit, must give 4 and no duplicates, as a second
        // grab of the same combination would be pointless.
        std::vector<std::uint16_t> variantsOfControl;
    } cases[] = {
        {"usual", 4, 7, Mod2, Mod5,
         {Control, Control | Lock, Control | Mod2, Control | Lock | Mod2, Control | Mod5,
          Control | Lock | Mod5, Control | Mod2 | Mod5, Control | Lock | Mod2 | Mod5}},
        {"no scroll lock", 4, 8, Mod2, 0,
         {Control, Control | Lock, Control | Mod2, Control | Lock | Mod2}},
        {"no locks mapped", 8, 8, 0, 0, {Control, Control | Lock}},
        {"both on one bit", 5, 5, Mod3, Mod3,
         {Control, Control | Lock, Control | Mod3, Control | Lock | Mod3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KeyboardMap map = FakeKeyboard(c.numLockAt, c.scrollLockAt);
        EXPECT_EQ(map.NumLockMask(), c.numLock);
        EXPECT_EQ(map.ScrollLockMask(), c.scrollLock);
        EXPECT_EQ(KeyboardMap::LockVariants(Control, map.NumLockMask(), map.ScrollLockMask()),
                  c.variantsOfControl);
        // An event's state compares without its locks and pointer buttons.
        EXPECT_EQ(map.CleanState(Control | Lock | c.numLock | c.scrollLock | 0x100), Control);
    }
}

TEST(KeyboardMap, GrabsForCombinations) {
    const KeyboardMap map = FakeKeyboard(4, 7);
    auto variants = [](std::uint16_t base, std::uint8_t code) {
        std::vector<KeyGrab> g;
        for (std::uint16_t m : KeyboardMap::LockVariants(base, Mod2, Mod5))
            g.push_back({code, m});
        return g;
    };
    // Eight lock variants for keycode 10 followed by eight for keycode 18, in the order in which
    // the keycodes stand in the table.
    std::vector<KeyGrab> bothP = variants(Control | Shift, 10);
    for (const KeyGrab& g : variants(Control | Shift, 18))
        bothP.push_back(g);

    struct Case {
        const char* name;
        Keys keys;
        std::vector<KeyGrab> grabs;
    } cases[] = {
        {"PrintScreen", 0x2C, variants(0, 14)},
        {"Ctrl+Shift+P on both keycodes of p", 0x30050, bothP},
        {"Alt uses the modifier Alt_L sits on", 0x40000 | 0x2C, variants(Mod1, 14)},
        {"numeric pad 0 found in the second column", 0x60, variants(0, 15)},
        {"key code 0 is never grabbed", 0x30000, {}},
        {"no key", 0, {}},
        {"key code without a keysym", 0x20000 | 0xE7, {}},
        {"keysym this keyboard lacks", 0x7B, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(map.GrabsFor(c.keys), c.grabs);
    }
    // Alt on another Mod bit of a differently set up keyboard.
    EXPECT_EQ(FakeKeyboard(4, 7, 5).ModifierMask(0x40000), Mod3);
}

TEST(KeyRepeatFilter, OnlyTheFirstPressOfAHeldKeyCounts) {
    struct Event {
        bool press;
        // Milliseconds, as in X events. A press bearing the time of the release just before it is
        // a repeat (600 and 600), while 800 after a release at 700 is a new press. Without a
        // release, a gap of 500 still counts as a repeat but one of 4900 does not.
        std::uint32_t time;
        bool fires;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
    } cases[] = {
        {"single press", {{true, 100, true}, {false, 180, false}}},
        {"detectable repeat: presses without releases",
         {{true, 100, true}, {true, 600, false}, {true, 633, false}, {false, 650, false}, {true, 900, true}}},
        {"paired repeat: release and press with one timestamp",
         {{true, 100, true}, {false, 600, false}, {true, 600, false}, {false, 633, false},
          {true, 633, false}, {false, 700, false}, {true, 800, true}}},
        {"a lost release does not keep the key dead", {{true, 100, true}, {true, 5000, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The filter remembers the last events of a key, so every case needs a new one.
        platform::x11::KeyRepeatFilter filter;
        for (const Event& e : c.events) {
            SCOPED_TRACE(e.time);
            if (e.press)
                EXPECT_EQ(filter.Press(33, e.time), e.fires);
            else
                filter.Release(33, e.time);
        }
    }
}
