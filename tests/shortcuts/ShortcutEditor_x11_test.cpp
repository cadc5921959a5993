#include "Fakes.h"

#include "platform/forms/DialogButtonBar.h"
#include "platform/forms/HotKeyBox.h"
#include "platform/forms/RibbonStyledButton.h"
#include "shortcuts/ShortcutEditDialog.h"
#include "shortcuts/ShortcutEditorForm.h"
#include "shortcuts/ShortcutTreeModel.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Wait.h"
#include "tests/support/Xdotool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace shortcuts;
using namespace shortcuts::test;
using platform::forms::Keys;
using testing_support::WaitUntil;
namespace keys = platform::forms::keys;
namespace xdotool = testing_support::xdotool;

namespace {

constexpr Keys Old = keys::Control | keys::Shift | 0x78; // F9
constexpr Keys New = keys::Control | keys::Alt | 'K';

// Waits for the outcome, then a little longer, so that an unwanted firing would be seen too.
void Settle(const std::function<bool()>& done) {
    WaitUntil(done, 3000);
    QDeadlineTimer tail(300);
    while (!tail.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(ShortcutEditor, CombinationChangedInTheEditorIsSavedAndFiresInTheNextRun) {
    QTemporaryDir dir;
    testing_support::RecordingMessages messages;
    ShortcutServices services; // the real hotkey service of the X server
    services.messages = &messages;
    services.filePath = dir.filePath("data/shortcuts.dat");

    int firstFired = 0;
    auto first = std::make_unique<ShortcutManager>(services);
    ShortcutItem* item = first->Register(
        "ruler", Old, [&] { ++firstFired; }, "Screen ruler", "Measure on screen", {}, "Tools", true);
    ASSERT_TRUE(item->IsHotKeyOk()) << "Ctrl+Shift+F9 is held by someone else";

    first->ShowEditor(false);
    ShortcutEditorForm* editor = first->Editor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return editor->isVisible() && editor->isActiveWindow(); }));
    QTreeView* tree = editor->ShortcutTree();
    tree->expandAll();
    QCoreApplication::processEvents();
    const QModelIndex row = editor->ShortcutModel()->IndexOf(item, ShortcutTreeModel::DescriptionColumn);
    ASSERT_TRUE(row.isValid());
    tree->scrollTo(row);
    const QPoint at = tree->viewport()->mapToGlobal(tree->visualRect(row).center());

    bool typed = false;
    testing_support::WhenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<ShortcutEditDialog*>(w);
        if (!dialog)
            return;
        WaitUntil([&] { return dialog->isActiveWindow() && dialog->ShortcutBox()->hasFocus(); });
        xdotool::Key("ctrl+alt+k");
        typed = WaitUntil([&] { return dialog->ShortcutBox()->Shortcut() == New; });
        // Return is no key of the list: it presses OK, and the box keeps the combination.
        xdotool::Key("Return");
    });
    xdotool::DoubleClick(at);
    WaitUntil([&] { return item->Shortcut() == New && !QApplication::activeModalWidget(); });
    ASSERT_TRUE(typed) << "the capture box did not take the pressed keys";
    EXPECT_EQ(item->Shortcut(), New);

    editor->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(services.filePath));
    EXPECT_TRUE(messages.errors.isEmpty());
    item->UnregisterHotKey(); // the first run ends

    int secondFired = 0;
    ShortcutManager second(services);
    ShortcutItem* again = second.Register(
        "ruler", Old, [&] { ++secondFired; }, "Screen ruler", "Measure on screen", {}, "Tools", true);
    EXPECT_EQ(again->Shortcut(), New);
    EXPECT_TRUE(again->IsHotKeyOk());

    xdotool::Key("ctrl+alt+k");
    Settle([&] { return secondFired >= 1; });
    EXPECT_EQ(secondFired, 1);
    xdotool::Key("ctrl+shift+F9");
    Settle([] { return false; });
    EXPECT_EQ(secondFired, 1);
    EXPECT_EQ(firstFired, 0);
    again->UnregisterHotKey();
}
