/*
 * Drives the dialog that edits one shortcut, through its own widgets and synthetic key presses,
 * and compares what it shows with what the item and the fake hotkey system hold afterwards. The
 * capture box, the three modifier boxes and the key list are views of one combination, and a
 * change in one has to reach the others. Calling Edit suspends the item's hotkey, and the dialog
 * has to give it back exactly once, whether it is accepted, cancelled or destroyed. The fixture
 * registers an item and opens the dialog on it, so a test starts with Ctrl+Shift+P shown.
 */
#include "Fakes.h"

#include "platform/forms/DialogButtonBar.h"
#include "platform/forms/DialogHeader.h"
#include "platform/forms/HotKeyBox.h"
#include "platform/forms/KeysComboBox.h"
#include "platform/forms/RibbonStyledButton.h"
#include "shortcuts/ShortcutEditDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

using namespace shortcuts;
using namespace shortcuts::test;
using platform::forms::Keys;
namespace keys = platform::forms::keys;

namespace {

// Letter key codes equal the upper-case ASCII codes, so a character can be combined with the
// modifier bits: Ctrl+Shift+P is 0x30050.
constexpr Keys CtrlShiftP = keys::Control | keys::Shift | 'P';
constexpr Keys CtrlShiftQ = keys::Control | keys::Shift | 'Q';

// Keycode 63 is the keypad's multiply key; other presses carry no keycode, so Qt's key decides.
platform::x11::KeyboardMap TestKeyboard() {
    // Covers keycodes 8 to 107 with two keysyms each. Keycode 63 lands at index (63 - 8) * 2 =
    // 110; the rest stay 0, which means no keysym.
    std::vector<std::uint32_t> syms(2 * 100, 0);
    syms[std::size_t(63 - 8) * 2] = 0xFFAA; // KP_Multiply
    return platform::x11::KeyboardMap(8, 2, syms, 1, {0, 0, 0, 0, 0, 0, 0, 0});
}

// Sends the event straight to the widget, so neither focus nor an active window is needed, and the
// handler has finished when this returns. The keycode goes in as the native scan code.
void Press(QWidget* box, int qtKey, Qt::KeyboardModifiers mods, quint32 keycode = 0) {
    QKeyEvent e(QEvent::KeyPress, qtKey, mods, keycode, 0, 0);
    QCoreApplication::sendEvent(box, &e);
}

// Members are destroyed in reverse order: the dialog goes first, while the item it edits and the
// manager still exist. Keep that order when adding members.
struct DialogFixture : ManagerFixture {
    std::unique_ptr<ShortcutManager> manager = Make();
    ShortcutItem* item = manager->Register(
        "protractor", CtrlShiftP, [] {}, "Protractor", "Measure angles", {}, "Tools", true);
    std::unique_ptr<ShortcutEditDialog> dialog = std::make_unique<ShortcutEditDialog>();

    DialogFixture() {
        dialog->ShortcutBox()->SetKeyboardMap(TestKeyboard());
        dialog->Edit(item);
    }
    // True when the hotkey is registered under the item's present combination; one still held
    // under an earlier combination counts as not held.
    bool Held() const {
        return hotKeys.held.count("protractor") && hotKeys.held.at("protractor") == item->Shortcut();
    }
    Keys Shown() const { return dialog->ShortcutBox()->Shortcut(); }
    std::optional<Keys> Listed() const { return dialog->KeyComboBox()->SelectedKey(); }
    // Several rounds, because handling one event may post another.
    void Flush() {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
};

} // namespace

TEST(ShortcutEditDialog, LayoutKeyListAndHeader) {
    DialogFixture f;
    f.dialog->show();
    f.Flush();
    EXPECT_EQ(f.dialog->size(), QSize(437, 280));
    EXPECT_EQ(f.dialog->Header()->Title(), "Protractor");
    EXPECT_TRUE(f.dialog->Header()->Description().contains("Protractor"));
    EXPECT_NE(f.dialog->windowTitle(), "Protractor"); // the caption stays the fixed title
    EXPECT_EQ(f.dialog->ShortcutBox()->geometry(), QRect(33, 51, 243, 21));
    EXPECT_EQ(f.dialog->KeyComboBox()->geometry(), QRect(219, 117, 104, 21));
    EXPECT_FALSE(f.dialog->KeyComboBox()->isEditable());
    EXPECT_EQ(f.dialog->ButtonBar()->geometry().top(), 227);

    const std::vector<Keys> list = f.dialog->KeyComboBox()->KeyList();
    ASSERT_EQ(list.size(), 70u);
    EXPECT_EQ(list[0], keys::None);
    EXPECT_EQ((std::vector<Keys>(list.begin() + 1, list.begin() + 6)),
              (std::vector<Keys>{44, 33, 34, 32, 8}));
    // After None and five named keys come the blocks: letters from 6, digits from 32, keypad keys
    // from 42 to 57 and F1 to F12 from 58 to 69.
    EXPECT_EQ(list[6], Keys('A'));
    EXPECT_EQ(list[32], Keys('0'));
    EXPECT_EQ(list[42], Keys(96));
    EXPECT_EQ(list[57], Keys(111));
    EXPECT_EQ(list[58], Keys(112));
    EXPECT_EQ(list[69], Keys(123));

    // Tab order: the modifier boxes, the list, the capture box and its two buttons.
    QWidget* w = f.dialog->ControlCheckBox();
    const std::vector<QWidget*> chain{f.dialog->ShiftCheckBox(),       f.dialog->AltCheckBox(),
                                      f.dialog->KeyComboBox(),         f.dialog->ShortcutBox(),
                                      f.dialog->ClearShortcutButton(), f.dialog->DefaultShortcutButton()};
    for (QWidget* next : chain) {
        w = w->nextInFocusChain();
        // Qt's focus chain also holds widgets that take no focus, such as labels and containers;
        // they are stepped over to get the order a user meets with Tab.
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
        EXPECT_EQ(w, next);
    }
}

TEST(ShortcutEditDialog, BoxChecksAndListStayInStep) {
    struct Case {
        const char* name;
        std::function<void(DialogFixture&)> act;
        Keys shown;
        bool control, shift, alt;
        // Kept apart from the shown combination, because the list keeps its old selection when the
        // pressed key is not among its entries.
        std::optional<Keys> listed;
    };
    const Case cases[] = {
        {"opening shows the item's combination", [](DialogFixture&) {}, CtrlShiftP, true, true, false,
         Keys('P')},
        {"a key the list lacks keeps its selection",
         [](DialogFixture& f) { Press(f.dialog->ShortcutBox(), Qt::Key_Home, Qt::ControlModifier); },
         keys::Control | 0x24, true, false, false, Keys('P')},
        {"ticking then builds from the list's entry",
         [](DialogFixture& f) {
             Press(f.dialog->ShortcutBox(), Qt::Key_Home, Qt::ControlModifier);
             // Home is not in the list, which still stands on P. Ticking Shift rebuilds the
             // combination from the boxes and the list, so Ctrl+Home becomes Ctrl+Shift+P and not
             // Ctrl+Shift+Home.
             f.dialog->ShiftCheckBox()->setChecked(true);
         },
         CtrlShiftP, true, true, false, Keys('P')},
        {"None in the list with Control leaves Control alone",
         [](DialogFixture& f) {
             f.dialog->ShiftCheckBox()->setChecked(false);
             f.dialog->KeyComboBox()->SelectKey(keys::None);
         },
         keys::Control, true, false, false, keys::None},
        {"Alt and F5 from the parts",
         [](DialogFixture& f) {
             f.dialog->ControlCheckBox()->setChecked(false);
             f.dialog->ShiftCheckBox()->setChecked(false);
             f.dialog->AltCheckBox()->setChecked(true);
             // The combination is rebuilt from the parts: from Ctrl+Shift+P down to plain P, then
             // Alt+P, then Alt+F5, 0x40074.
             f.dialog->KeyComboBox()->SelectKey(0x74);
         },
         keys::Alt | 0x74, false, false, true, Keys(0x74)},
        {"a keypad key pressed selects its keypad entry",
         [](DialogFixture& f) { Press(f.dialog->ShortcutBox(), Qt::Key_Asterisk, Qt::KeypadModifier, 63); },
         keys::Multiply, false, false, false, keys::Multiply},
        {"Clear shows None", [](DialogFixture& f) { f.dialog->ClearShortcutButton()->click(); }, keys::None,
         false, false, false, keys::None},
        {"Default shows the default",
         [](DialogFixture& f) {
             // The dialog opens on the default already, so it is cleared first to give the Default
             // button something to change.
             f.dialog->ClearShortcutButton()->click();
             f.dialog->DefaultShortcutButton()->click();
         },
         CtrlShiftP, true, true, false, Keys('P')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f;
        c.act(f);
        EXPECT_EQ(f.Shown(), c.shown);
        EXPECT_EQ(f.dialog->ControlCheckBox()->isChecked(), c.control);
        EXPECT_EQ(f.dialog->ShiftCheckBox()->isChecked(), c.shift);
        EXPECT_EQ(f.dialog->AltCheckBox()->isChecked(), c.alt);
        EXPECT_EQ(f.Listed(), c.listed);
    }
}

// Return in the capture box is a key only when the list offers it, so that box and list show
// the same key; otherwise it presses the default button, OK.
TEST(ShortcutEditDialog, ReturnInTheBoxIsAKeyOnlyWhenTheListOffersIt) {
    struct Case {
        const char* name;
        bool listed;
        Keys shown;        // in the box after Return
        bool closed;       // with OK
        Keys itemShortcut; // afterwards
    };
    const Case cases[] = {
        {"not in the list: OK takes the combination pressed before", false, CtrlShiftQ, true, CtrlShiftQ},
        {"in the list: taken as the key", true, keys::Return, false, CtrlShiftP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f;
        if (c.listed)
            f.dialog->KeyComboBox()->addItem("Enter", QVariant::fromValue<uint>(keys::Return));
        f.dialog->show();
        f.Flush();
        // A combination other than the item's own, so the two outcomes differ: Return as OK stores
        // Ctrl+Shift+Q, Return as a key replaces it in the box and leaves the item at
        // Ctrl+Shift+P.
        Press(f.dialog->ShortcutBox(), Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
        Press(f.dialog->ShortcutBox(), Qt::Key_Return, Qt::NoModifier);
        f.Flush();
        EXPECT_EQ(f.Shown(), c.shown);
        // CodeOf drops the modifiers, since the list holds bare keys.
        EXPECT_EQ(f.Listed(), std::optional<Keys>(keys::CodeOf(c.shown)));
        EXPECT_EQ(f.dialog->ControlCheckBox()->isChecked(), bool(c.shown & keys::Control));
        EXPECT_EQ(f.dialog->isVisible(), !c.closed);
        EXPECT_EQ(f.item->Shortcut(), c.itemShortcut);
    }
}

TEST(ShortcutEditDialog, SuspendsWhileOpenAndResumesOnceHoweverItCloses) {
    struct Case {
        const char* name;
        bool disabled;
        std::function<void(DialogFixture&)> close;
        Keys expected;         // the item's shortcut afterwards
        // Counts calls that register a hotkey. OK on an enabled item makes two, a cancel one, and
        // a disabled item none.
        int enablesAfterClose; // registrations made by closing
    };
    const Case cases[] = {
        {"OK stores the pressed combination", false,
         [](DialogFixture& f) { f.dialog->ButtonBar()->OkButton()->click(); }, CtrlShiftQ, 2},
        {"Cancel leaves the item and registers the old hotkey again", false,
         [](DialogFixture& f) { f.dialog->ButtonBar()->CancelButton()->click(); }, CtrlShiftP, 1},
        {"closing the window is a cancel", false, [](DialogFixture& f) { f.dialog->close(); }, CtrlShiftP, 1},
        {"Escape is a cancel", false,
         [](DialogFixture& f) { Press(f.dialog.get(), Qt::Key_Escape, Qt::NoModifier); }, CtrlShiftP, 1},
        {"destroyed without closing", false, [](DialogFixture& f) { f.dialog.reset(); }, CtrlShiftP, 1},
        {"a disabled item: nothing suspended, OK still stores", true,
         [](DialogFixture& f) { f.dialog->ButtonBar()->OkButton()->click(); }, CtrlShiftQ, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogFixture f;
        if (c.disabled) {
            // The first dialog must end its suspension before the item is disabled; a new dialog
            // then finds the item disabled from the start.
            f.dialog.reset();
            f.item->SetEnabled(false);
            f.dialog = std::make_unique<ShortcutEditDialog>();
            f.dialog->Edit(f.item);
        }
        EXPECT_FALSE(f.hotKeys.held.count("protractor")) << "released while the dialog is open";
        f.dialog->show();
        f.Flush();
        Press(f.dialog->ShortcutBox(), Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(f.Shown(), CtrlShiftQ);
        // Taken after opening and typing, so the difference covers the closing alone.
        const int before = f.hotKeys.enableCalls;
        c.close(f);
        f.Flush();
        // One case destroys the dialog as its way of closing, which leaves the pointer null.
        if (f.dialog) {
            EXPECT_FALSE(f.dialog->isVisible());
        }
        f.dialog.reset(); // a second resume would show here
        EXPECT_EQ(f.item->Shortcut(), c.expected);
        EXPECT_FALSE(f.item->IsSuspended());
        EXPECT_EQ(f.hotKeys.enableCalls - before, c.enablesAfterClose);
        // Held compares with the item's current shortcut, so after OK the hotkey must be
        // registered as Ctrl+Shift+Q and not as the old one.
        EXPECT_EQ(f.Held(), !c.disabled);
    }
}

TEST(ShortcutEditDialog, ClearThenOkSavesAnExplicitNoKey) {
    DialogFixture f;
    f.dialog->show();
    f.dialog->ClearShortcutButton()->click();
    f.dialog->ButtonBar()->OkButton()->click();
    f.Flush();
    EXPECT_EQ(f.item->Shortcut(), keys::None);
    const ShortcutRecord* record = f.manager->FindRecord("protractor");
    ASSERT_NE(record, nullptr);
    // An optional holding 0 says the user chose no key; an empty optional would say nothing about
    // the shortcut.
    EXPECT_EQ(record->Shortcut, std::optional<Keys>(0u));
}

TEST(ShortcutEditDialog, DefaultOfAnItemWithoutOneIsNone) {
    DialogFixture f;
    ShortcutItem* plain = f.manager->Register(
        "ruler", std::nullopt, [] {}, "Ruler", {}, {}, "Tools", true);
    ShortcutEditDialog dialog;
    dialog.Edit(plain);
    // Puts a combination in the box first, so that None afterwards can come only from the button.
    dialog.ShortcutBox()->SetShortcut(keys::Alt | 'R');
    dialog.DefaultShortcutButton()->click();
    EXPECT_EQ(dialog.ShortcutBox()->Shortcut(), keys::None);
}

TEST(ShortcutEditDialog, ResumesOnlyItsOwnSuspension) {
    // An outer suspension stays after OK: the dialog resumes once, not once per way out.
    DialogFixture f;
    f.dialog.reset();
    // Suspensions nest: this one and the dialog's own make two, and OK takes back one, which
    // leaves the item suspended until the resume at the end.
    f.item->SuspendHotKey();
    f.dialog = std::make_unique<ShortcutEditDialog>();
    f.dialog->Edit(f.item);
    f.dialog->show();
    f.dialog->ButtonBar()->OkButton()->click();
    f.Flush();
    f.dialog.reset();
    EXPECT_TRUE(f.item->IsSuspended());
    EXPECT_FALSE(f.hotKeys.held.count("protractor"));
    f.item->ResumeHotKey();
    EXPECT_TRUE(f.Held());
}
