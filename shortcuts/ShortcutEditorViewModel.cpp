/*
 * Holds the editor's listing, the list shown in the tree and the selection, and turns commands
 * into changes on items and the manager. Choosing a category refills the listing; a search derives
 * a separate result from it, and an empty keyword puts the listing itself back on show. Whether a
 * search is active is told by pointer identity alone, which is why a category change refills the
 * listing in place. Selected rows and the current row are separate state: most item commands start
 * from one or the other, and category rows in them are skipped.
 */
#include "shortcuts/ShortcutEditorViewModel.h"

#include "platform/forms/DialogHelper.h"
#include "platform/forms/MessageHelper.h"
#include "platform/forms/WaitWindow.h"
#include "shortcuts/ShortcutEditDialog.h"
#include "shortcuts/ShortcutItem.h"
#include "shortcuts/ShortcutManager.h"

#include <unordered_set>

namespace shortcuts {

const QString ShortcutEditorViewModel::EditCommandName = QStringLiteral("Edit");
const QString ShortcutEditorViewModel::RefreshCommandName = QStringLiteral("Refresh");
const QString ShortcutEditorViewModel::DeselectCommandName = QStringLiteral("Deselect");
const QString ShortcutEditorViewModel::ClearCommandName = QStringLiteral("Clear");
const QString ShortcutEditorViewModel::ResetCommandName = QStringLiteral("Default");

namespace {

const QString EnableAllQuestion = QStringLiteral("Enable the hotkeys of all listed commands?");
const QString DisableAllQuestion = QStringLiteral("Disable the hotkeys of all listed commands?");
const QString ResetAllQuestion =
    QStringLiteral("Give every command its default hotkey again? All your changes are discarded.");
const QString WaitMessage = QStringLiteral("Loading the commands...");
constexpr int BusyDelayMs = 200;

// Gives null both for a category row and for a row holding a null item pointer, so callers need
// one test for either case.
ShortcutItem* AsItem(const ShortcutEditorViewModel::Row& row) {
    const auto* item = std::get_if<ShortcutItem*>(&row);
    return item ? *item : nullptr;
}

// The item rows of a list, in order; category rows are skipped.
std::vector<ShortcutItem*> ItemRows(const ShortcutEditorViewModel::RowList& rows) {
    std::vector<ShortcutItem*> items;
    for (const ShortcutEditorViewModel::Row& row : rows)
        if (ShortcutItem* item = AsItem(row))
            items.push_back(item);
    return items;
}

} // namespace

// The shown list starts as the same object as the listing, so no search is active at first, and
// both selection and listing are empty but not null. The member order in the class matters here:
// scanResults_ must be declared before viewItems_, which copies it.
ShortcutEditorViewModel::ShortcutEditorViewModel()
    : scanResults_(std::make_shared<RowList>()), viewItems_(scanResults_),
      selectedItems_(std::make_shared<const RowList>()) {}

ShortcutManager& ShortcutEditorViewModel::Manager() const {
    return manager_ ? *manager_ : ShortcutManager::Default();
}

void ShortcutEditorViewModel::OnLoad() {
    CommandViewModel::OnLoad();
    // The category root is taken from the manager here, so SetManager has to come before the load
    // for the two to agree.
    SetCategories(&Manager().Categories());
}

void ShortcutEditorViewModel::SetSelectedCategory(Category* category) {
    // Choosing the category that is already selected ends here without rebuilding anything; Scan
    // has to work around this.
    if (!SetProperty(selectedCategory_, category, QStringLiteral("SelectedCategory")))
        return;
    // Assigns the content and keeps the shared object, so a shown list that is the listing stays
    // equal to it. A search result is a different object and keeps its old rows until the next
    // Search.
    if (category)
        *scanResults_ = category->ViewChildren();
    else
        scanResults_->clear();
    // Raised because the pointer has not changed, so a comparison of the list pointers alone would
    // not reveal the new content.
    emit ScanResultsReset();
}

void ShortcutEditorViewModel::SetScanResults(std::shared_ptr<RowList> list) {
    if (!list || list == scanResults_)
        return;
    // Must be worked out before the pointer is replaced. Afterwards the shown list would still
    // hold the old listing and look like a search result, and the tree would not move on to the
    // new one.
    const bool followed = viewItems_ == scanResults_;
    scanResults_ = std::move(list);
    RaisePropertyChanged(QStringLiteral("ScanResults"));
    if (followed)
        SetViewItems(scanResults_);
}

std::vector<ShortcutItem*> ShortcutEditorViewModel::Items() const {
    std::vector<ShortcutItem*> items;
    for (const Row& row : *scanResults_) {
        // A category row contributes the entries of its Items list, with no descent into further
        // categories here. A listing of item A and a category holding B and C gives A, B, C.
        if (ShortcutItem* item = AsItem(row))
            items.push_back(item);
        else if (Category* const* category = std::get_if<Category*>(&row); category && *category)
            items.insert(items.end(), (*category)->Items.begin(), (*category)->Items.end());
    }
    return items;
}

void ShortcutEditorViewModel::SetSelectedItems(std::shared_ptr<const RowList> rows) {
    if (!rows)
        rows = std::make_shared<const RowList>();
    // Compares the pointers, not the rows: passing the same list again is silent, while an equal
    // but newly made list raises the notice.
    if (rows == selectedItems_)
        return;
    selectedItems_ = std::move(rows);
    RaisePropertyChanged(QStringLiteral("SelectedItems"));
}

void ShortcutEditorViewModel::SetSelectedItem(std::optional<Row> row) {
    // Rows are equal when they hold the same kind of node and the same pointer; clearing an
    // already empty current row is silent too.
    if (row == selectedItem_)
        return;
    selectedItem_ = std::move(row);
    RaisePropertyChanged(QStringLiteral("SelectedItem"));
}

void ShortcutEditorViewModel::Scan() {
    Manager().Scan();
    // Going through null first makes the next call a real change. With the root already selected,
    // setting it directly would return early and leave the old rows. ScanResultsReset can
    // therefore come twice, the first time with an empty listing.
    SetSelectedCategory(nullptr);
    SetSelectedCategory(&Manager().Categories());
}

void ShortcutEditorViewModel::RefreshWithBusyIndicator() {
    platform::forms::WaitWindow::Run([this] { Scan(); }, WaitMessage, true, BusyDelayMs);
}

ShortcutEditorViewModel::RowList ShortcutEditorViewModel::GetScanChildren(const Row& row) const {
    if (Category* const* category = std::get_if<Category*>(&row); category && *category)
        return (*category)->ViewChildren();
    return {};
}

// Any one of the three texts is enough. An empty keyword would match every item, which is why
// Search handles it before coming here.
bool ShortcutEditorViewModel::Matches(const ShortcutItem& item, const QString& keyword) {
    return item.Title.contains(keyword, Qt::CaseInsensitive) ||
           item.Description.contains(keyword, Qt::CaseInsensitive) ||
           item.ShortcutString().contains(keyword, Qt::CaseInsensitive);
}

void ShortcutEditorViewModel::Search(const QString& keyword) {
    if (keyword.isEmpty()) {
        // Shows the listing object itself, not a copy, since IsSearchActive and ItemsInView
        // compare pointers.
        SetViewItems(scanResults_);
        return;
    }
    auto result = std::make_shared<RowList>();
    // Filters the whole listing and not the previous result, so shortening a keyword brings items
    // back. The result is flat: items found inside a category row appear without it. It is not
    // worked out again when an item's shortcut changes later.
    for (ShortcutItem* item : Items())
        if (Matches(*item, keyword))
            result->push_back(item);
    SetViewItems(std::move(result));
}

std::vector<ShortcutItem*> ShortcutEditorViewModel::SelectedShortcutItems() const {
    return ItemRows(*selectedItems_);
}

ShortcutItem* ShortcutEditorViewModel::SelectedShortcutItem() const {
    return selectedItem_ ? AsItem(*selectedItem_) : nullptr;
}

// Makes a new list on each call, so the SelectedItems notice is raised even when the same items
// are chosen again. The current row is left alone.
void ShortcutEditorViewModel::SetSelection(const std::vector<ShortcutItem*>& items) {
    SetSelectedItems(std::make_shared<const RowList>(items.begin(), items.end()));
}

std::vector<ShortcutItem*> ShortcutEditorViewModel::ItemsInView() const {
    // Without a search, category rows must be opened up by Items; a search result holds item rows
    // only, so ItemRows is enough. With ten items listed and three found by a search, Enable All
    // and Disable All touch just those three.
    if (viewItems_ == scanResults_)
        return Items();
    return viewItems_ ? ItemRows(*viewItems_) : std::vector<ShortcutItem*>{};
}

void ShortcutEditorViewModel::SetAllEnabled(bool value, const QString& question) {
    // Asked before the items are collected, so a refusal changes nothing.
    if (!Messages().Confirm(question))
        return;
    // A snapshot: each change raises notices and re-registers a hotkey.
    const std::vector<ShortcutItem*> items = ItemsInView();
    for (ShortcutItem* item : items)
        item->SetEnabled(value);
}

void ShortcutEditorViewModel::EditCurrent() {
    // The command is available when the selected rows contain an item, but the item edited is the
    // current row, which may be absent or a category. The null check covers that.
    ShortcutItem* item = SelectedShortcutItem();
    if (!item)
        return;
    // Released on every way out, also when showing it fails.
    auto dialog = std::make_unique<ShortcutEditDialog>();
    dialog->Edit(item);
    // Takes the item from the dialog's view model and not from the local variable, so the current
    // row follows whatever item the dialog holds when it is accepted.
    if (platform::forms::DialogHelper::ShowDialog(*dialog, this))
        SetSelectedItem(Row(dialog->ViewModel()->Item()));
}

// ---- commands

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandSelectAll() {
    return CreateCommand(QStringLiteral("Select All"), [this] { SetSelection(Items()); });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandDeselect() {
    return CreateCommand(DeselectCommandName, [this] { SetSelection({}); });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandInvertSelection() {
    // Result rows follow the order of the listing, and only items take part. With A, B, C listed
    // and B selected, A and C become selected; a selected item that is no longer listed simply
    // drops out.
    return CreateCommand(QStringLiteral("Invert Selection"), [this] {
        const std::vector<ShortcutItem*> selected = SelectedShortcutItems();
        const std::unordered_set<ShortcutItem*> chosen(selected.begin(), selected.end());
        std::vector<ShortcutItem*> inverted;
        for (ShortcutItem* item : Items())
            if (!chosen.count(item))
                inverted.push_back(item);
        SetSelection(inverted);
    });
}

// An item's checked state is its enabled state, so this enables the hotkeys of the listing's items
// and saves that, without the question that Enable All asks.
ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandCheckAll() {
    return CreateCommand(QStringLiteral("Check All"), [this] {
        for (ShortcutItem* item : Items())
            item->SetChecked(true);
    });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandUncheckAll() {
    return CreateCommand(QStringLiteral("Uncheck All"), [this] {
        for (ShortcutItem* item : Items())
            item->SetChecked(false);
    });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandInvertCheck() {
    return CreateCommand(QStringLiteral("Invert Check"), [this] {
        for (ShortcutItem* item : Items())
            item->SetChecked(!item->Checked());
    });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandExpandAll() {
    // The action is empty; expanding rows is the business of the tree in the window. The command
    // supplies the name and the condition that a list is shown.
    return CreateCommand(
        QStringLiteral("Expand All"), [] {}, [this] { return viewItems_ != nullptr; });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandCollapseAll() {
    return CreateCommand(
        QStringLiteral("Collapse All"), [] {}, [this] { return viewItems_ != nullptr; });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandEnableAll() {
    return CreateCommand(QStringLiteral("Enable All"), [this] { SetAllEnabled(true, EnableAllQuestion); });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandDisableAll() {
    return CreateCommand(QStringLiteral("Disable All"), [this] { SetAllEnabled(false, DisableAllQuestion); });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandEdit() {
    return CreateCommand(
        EditCommandName, [this] { EditCurrent(); }, [this] { return HasSelection(); });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandReset() {
    return CreateCommand(ResetCommandName, [this] {
        // Copied out first, so a notice raised by an item that changes the selection cannot
        // disturb the loop. With no item selected the loop does nothing.
        const std::vector<ShortcutItem*> items = SelectedShortcutItems();
        for (ShortcutItem* item : items)
            item->Reset();
    });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandResetAll() {
    return CreateCommand(QStringLiteral("Reset All"), [this] {
        // Goes through the manager instead of the listing, so neither the selected category nor a
        // search narrows it.
        if (Messages().Confirm(ResetAllQuestion))
            Manager().ResetAll();
    });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandClear() {
    return CreateCommand(
        ClearCommandName,
        [this] {
            // Clearing saves an explicit "no key" and so hides a default, unlike Reset, which
            // returns to it.
            const std::vector<ShortcutItem*> items = SelectedShortcutItems();
            for (ShortcutItem* item : items)
                item->ClearShortcut();
        },
        [this] { return HasSelection(); });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandCopyToClipboard() {
    return CreateCommand(
        QStringLiteral("Copy"),
        [this](const QVariant& parameter) {
            // The parameter may name a single column; anything that does not convert to a column
            // pointer is passed on as null.
            const auto* column = parameter.canConvert<const ShortcutColumn*>()
                                     ? parameter.value<const ShortcutColumn*>()
                                     : nullptr;
            Manager().CopyToClipboard(SelectedShortcutItem(), column);
        },
        [this] { return HasSelection(); });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandRefresh() {
    return CreateCommand(RefreshCommandName, [this] { RefreshWithBusyIndicator(); });
}

ShortcutEditorViewModel::Command* ShortcutEditorViewModel::CommandHelp() {
    return CreateCommand(QStringLiteral("Help"), [] {});
}

} // namespace shortcuts
