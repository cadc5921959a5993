#include "Fakes.h"

#include "platform/forms/DialogButtonBar.h"
#include "platform/forms/HotKeyBox.h"
#include "platform/forms/RibbonStyledButton.h"
#include "shortcuts/ShortcutEditDialog.h"
#include "shortcuts/ShortcutEditorViewModel.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Wait.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace shortcuts;
using namespace shortcuts::test;
using platform::forms::Keys;
namespace keys = platform::forms::keys;
using Row = ShortcutEditorViewModel::Row;
using RowList = ShortcutEditorViewModel::RowList;

namespace {

constexpr Keys Print = keys::PrintScreen, CtrlPrint = keys::Control | keys::PrintScreen;

// Root: Tools (region, ruler; Deep below it with deep), Program (exit).
struct EditorFixture : ManagerFixture {
    std::unique_ptr<ShortcutManager> manager = Make();
    ShortcutItem* region = manager->Register(
        "region", Print, [] {}, "Region", "Cut out a rectangle", {}, QStringList{"Tools"}, true);
    ShortcutItem* ruler = manager->Register(
        "ruler", CtrlPrint, [] {}, "Ruler", "Measure on screen", {}, QStringList{"Tools"}, true);
    ShortcutItem* deep = manager->Register(
        "deep", std::nullopt, [] {}, "Deep region", "Far below", {}, QStringList{"Tools", "Deep"}, true);
    ShortcutItem* exit = manager->Register(
        "exit", keys::Alt | 'X', [] {}, "Exit", "Leave the program", {}, QStringList{"Program"}, true);
    ShortcutEditorViewModel vm;

    EditorFixture() {
        vm.SetManager(manager.get());
        vm.SetMessages(&messages);
        vm.OnLoad();
        vm.Scan();
    }
    Category* Tools() { return manager->Categories().Children[0].get(); }
    Category* Deep() { return Tools()->Children[0].get(); }
    void Select(std::vector<Row> rows) {
        vm.SetSelectedItems(std::make_shared<const RowList>(std::move(rows)));
    }
    static std::vector<ShortcutItem*> ItemsOf(const RowList& rows) {
        std::vector<ShortcutItem*> items;
        for (const Row& r : rows)
            if (auto* i = std::get_if<ShortcutItem*>(&r))
                items.push_back(*i);
        return items;
    }
    std::vector<ShortcutItem*> Selected() const { return ItemsOf(*vm.SelectedItems()); }
    std::vector<ShortcutItem*> Shown() const { return ItemsOf(*vm.ViewItems()); }
};

using Items = std::vector<ShortcutItem*>;

} // namespace

TEST(ShortcutEditorViewModel, NewViewModelIsEmptyWithExpandAndCollapseEnabled) {
    ShortcutEditorViewModel vm;
    EXPECT_TRUE(vm.ScanResults()->empty());
    EXPECT_TRUE(vm.Items().empty());
    EXPECT_EQ(vm.ViewItems(), vm.ScanResults());
    EXPECT_TRUE(vm.CommandExpandAll()->CanExecute());
    EXPECT_TRUE(vm.CommandCollapseAll()->CanExecute());
    EXPECT_TRUE(vm.CommandReset()->CanExecute());
    EXPECT_FALSE(vm.CommandEdit()->CanExecute());
    EXPECT_FALSE(vm.CommandClear()->CanExecute());
    EXPECT_FALSE(vm.CommandCopyToClipboard()->CanExecute());
}

TEST(ShortcutEditorViewModel, ListingAndItemsOfTheSelectedCategory) {
    EditorFixture f;
    // The root: its top-level categories; their own items, never deeper ones.
    EXPECT_EQ(*f.vm.ScanResults(), (RowList{f.Tools(), f.manager->Categories().Children[1].get()}));
    EXPECT_EQ(f.vm.Items(), (Items{f.region, f.ruler, f.exit}));

    f.vm.SetSelectedCategory(f.Tools());
    EXPECT_EQ(*f.vm.ScanResults(), (RowList{f.Deep(), f.region, f.ruler}));
    EXPECT_EQ(f.vm.Items(), (Items{f.deep, f.region, f.ruler}));

    // Scan with the root already selected still rebuilds the listing: a new category appears.
    f.vm.SetSelectedCategory(&f.manager->Categories());
    ShortcutItem* late = f.manager->Register(
        "late", std::nullopt, [] {}, "Late", {}, {}, "Later", true);
    int resets = 0;
    QObject::connect(&f.vm, &ShortcutEditorViewModel::ScanResultsReset, [&] { ++resets; });
    f.vm.Scan();
    EXPECT_GE(resets, 1);
    EXPECT_EQ(f.vm.Items(), (Items{f.region, f.ruler, f.exit, late}));
}

TEST(ShortcutEditorViewModel, SearchIgnoresCaseAndSearchesTheListedItemsOnly) {
    struct Case {
        const char* keyword;
        Items found;
    };
    EditorFixture f;
    const Case cases[] = {
        {"ruler", {f.ruler}},
        {"MEASURE", {f.ruler}},             // description, another case
        {"region", {f.region}},             // "Deep region" sits two levels down
        {"ctrl+print", {f.ruler}},          // shortcut text
        {"e", {f.region, f.ruler, f.exit}}, // in Items order
        {"nothing like it", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        f.vm.Search(c.keyword);
        EXPECT_TRUE(f.vm.IsSearchActive());
        EXPECT_EQ(f.Shown(), c.found);
    }
    f.vm.SetSelectedCategory(f.Tools());
    f.vm.Search(QString());
    EXPECT_EQ(f.vm.ViewItems(), f.vm.ScanResults());
}

TEST(ShortcutEditorViewModel, ScopesOfCheckAndEnableCommandsWhileSearching) {
    EditorFixture f;
    f.vm.Search("ruler");
    f.vm.CommandUncheckAll()->Execute();
    EXPECT_EQ((std::vector<bool>{f.region->Enabled(), f.ruler->Enabled(), f.exit->Enabled()}),
              (std::vector<bool>{false, false, false}));
    f.vm.CommandCheckAll()->Execute();
    f.region->SetEnabled(false);
    f.vm.CommandInvertCheck()->Execute();
    EXPECT_EQ((std::vector<bool>{f.region->Enabled(), f.ruler->Enabled(), f.exit->Enabled()}),
              (std::vector<bool>{true, false, false}));
    f.vm.CommandSelectAll()->Execute();
    EXPECT_EQ(f.Selected(), (Items{f.region, f.ruler, f.exit})); // hidden items too

    // Enable All works on the search result only, after a yes.
    f.messages.answer = false;
    f.vm.CommandEnableAll()->Execute();
    EXPECT_FALSE(f.ruler->Enabled());
    EXPECT_EQ(f.messages.questions.size(), 1);
    f.messages.answer = true;
    f.vm.CommandEnableAll()->Execute();
    EXPECT_TRUE(f.ruler->Enabled());
    EXPECT_FALSE(f.exit->Enabled());
    f.vm.CommandDisableAll()->Execute();
    EXPECT_FALSE(f.ruler->Enabled());
    EXPECT_TRUE(f.region->Enabled());
}

TEST(ShortcutEditorViewModel, CheckAllOnEnabledItemsTouchesNoRecordNorHotkey) {
    EditorFixture f;
    const int before = f.hotKeys.enableCalls;
    f.vm.CommandCheckAll()->Execute();
    EXPECT_EQ(f.hotKeys.enableCalls, before);
    EXPECT_TRUE(f.manager->Records().empty());
}

TEST(ShortcutEditorViewModel, SelectionCommands) {
    EditorFixture f;
    Category* tools = f.Tools();
    struct Case {
        const char* name;
        std::vector<Row> before;
        ShortcutEditorViewModel::Command* (ShortcutEditorViewModel::*command)();
        Items after;
    };
    const Case cases[] = {
        {"invert of nothing is all",
         {},
         &ShortcutEditorViewModel::CommandInvertSelection,
         {f.region, f.ruler, f.exit}},
        {"invert of all is nothing",
         {f.region, f.ruler, f.exit},
         &ShortcutEditorViewModel::CommandInvertSelection,
         {}},
        {"invert drops a category row",
         {tools, f.ruler},
         &ShortcutEditorViewModel::CommandInvertSelection,
         {f.region, f.exit}},
        {"deselect", {f.region}, &ShortcutEditorViewModel::CommandDeselect, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.Select(c.before);
        const auto old = f.vm.SelectedItems();
        (f.vm.*c.command)()->Execute();
        EXPECT_NE(f.vm.SelectedItems(), old) << "a new list every time";
        EXPECT_EQ(f.Selected(), c.after);
        EXPECT_EQ(f.vm.SelectedItems()->size(), c.after.size());
    }
}

TEST(ShortcutEditorViewModel, ResetClearAndTheirEnableTests) {
    EditorFixture f;
    f.ruler->SetShortcut(keys::Alt | 'R');
    f.ruler->SetEnabled(false);
    f.region->SetShortcut(keys::Alt | 'G');

    f.vm.CommandReset()->Execute(); // nothing selected: nothing happens
    EXPECT_EQ(f.ruler->Shortcut(), keys::Alt | 'R');

    f.Select({f.Tools()}); // a category alone is no selection of items
    EXPECT_FALSE(f.vm.CommandClear()->CanExecute());
    EXPECT_FALSE(f.vm.CommandEdit()->CanExecute());

    f.Select({f.Tools(), f.ruler});
    EXPECT_TRUE(f.vm.CommandClear()->CanExecute());
    f.vm.CommandReset()->Execute();
    EXPECT_EQ(f.ruler->Shortcut(), CtrlPrint);
    EXPECT_TRUE(f.ruler->Enabled());
    EXPECT_EQ(f.region->Shortcut(), keys::Alt | 'G');

    f.Select({f.region, f.exit});
    f.vm.CommandClear()->Execute();
    EXPECT_FALSE(f.region->HasShortcut());
    EXPECT_FALSE(f.exit->HasShortcut());
    EXPECT_EQ(f.manager->FindRecord("exit")->Shortcut, std::optional<Keys>(0u));
}

TEST(ShortcutEditorViewModel, ResetAllAsksAndBringsSwappedDefaultsBack) {
    EditorFixture f;
    f.region->SetShortcut(keys::Alt | 'Q'); // frees PrintScreen
    f.ruler->SetShortcut(Print);
    f.region->SetShortcut(CtrlPrint);
    ASSERT_EQ(f.hotKeys.held.at("ruler"), Print);

    f.messages.answer = false;
    f.vm.CommandResetAll()->Execute();
    EXPECT_EQ(f.ruler->Shortcut(), Print);

    f.messages.answer = true;
    f.vm.CommandResetAll()->Execute();
    EXPECT_EQ(f.hotKeys.held.at("region"), Print);
    EXPECT_EQ(f.hotKeys.held.at("ruler"), CtrlPrint);
    EXPECT_TRUE(f.region->IsHotKeyOk());
    EXPECT_TRUE(f.ruler->IsHotKeyOk());
    EXPECT_TRUE(f.manager->Records().empty());
    EXPECT_EQ(f.messages.questions.size(), 2);
}

TEST(ShortcutEditorViewModel, CopyTakesTheCurrentRow) {
    EditorFixture f;
    const ShortcutColumn* shortcutColumn = &f.manager->Columns()[2];
    f.Select({f.ruler});
    f.vm.SetSelectedItem(Row(f.ruler));
    f.vm.CommandCopyToClipboard()->Execute(QVariant::fromValue(shortcutColumn));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Ctrl+PrintScreen");
    f.vm.CommandCopyToClipboard()->Execute();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), f.manager->FormatItem(*f.ruler));

    // A category as current row copies nothing.
    QGuiApplication::clipboard()->setText("before");
    f.vm.SetSelectedItem(Row(f.Tools()));
    f.vm.CommandCopyToClipboard()->Execute();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

TEST(ShortcutEditorViewModel, EditOpensTheDialogForTheCurrentItemOnly) {
    EditorFixture f;
    int opened = 0;
    // A category as current row, with items selected: no dialog.
    f.Select({f.ruler});
    f.vm.SetSelectedItem(Row(f.Tools()));
    testing_support::WhenModalShown(
        [&](QWidget* w) {
            ++opened;
            w->close();
        },
        30);
    f.vm.CommandEdit()->Execute();
    testing_support::WaitUntil([] { return false; }, 500); // past the driver's last poll
    EXPECT_EQ(opened, 0);

    // While the dialog is open the tree may drop its current row (its rows are read anew); OK
    // makes the edited item the current row again, a cancel leaves the row as it then is.
    struct Step {
        const char* name;
        bool ok;
        Keys shortcut;                  // the item's afterwards
        std::optional<Row> currentRow; // afterwards
    };
    const Step steps[] = {
        {"OK", true, keys::Alt | 'M', Row(f.ruler)},
        {"Cancel", false, keys::Alt | 'M', std::nullopt},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        f.vm.SetSelectedItem(Row(f.ruler));
        testing_support::WhenModalShown([&](QWidget* w) {
            ++opened;
            auto* dialog = qobject_cast<ShortcutEditDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(f.hotKeys.held.count("ruler")) << "suspended while open";
            f.vm.SetSelectedItem(std::nullopt);
            dialog->ShortcutBox()->SetShortcut(s.ok ? keys::Alt | 'M' : keys::Alt | 'Q');
            (s.ok ? dialog->ButtonBar()->OkButton() : dialog->ButtonBar()->CancelButton())->click();
        });
        f.vm.CommandEdit()->Execute();
        EXPECT_EQ(f.ruler->Shortcut(), s.shortcut);
        EXPECT_EQ(f.hotKeys.held.at("ruler"), s.shortcut);
        EXPECT_EQ(f.vm.SelectedItem(), s.currentRow);
    }
    EXPECT_EQ(opened, 2);
}

TEST(ShortcutEditorViewModel, RefreshBehindTheBusyMessageHasScannedOnReturn) {
    EditorFixture f;
    int scans = 0;
    QObject::connect(f.manager.get(), &ShortcutManager::Scanning, [&] { ++scans; });
    f.vm.SetSelectedCategory(nullptr);
    f.vm.CommandRefresh()->Execute();
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(f.vm.SelectedCategory(), &f.manager->Categories());
    EXPECT_EQ(f.vm.Items().size(), 3u);
}
