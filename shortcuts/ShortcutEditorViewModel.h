#pragma once

#include "platform/mvvm/CommandViewModel.h"
#include "shortcuts/Category.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace shortcuts {

class ShortcutItem;
class ShortcutManager;

// The view model of the shortcut editor window: the category tree, the listing of the selected
// category, the search, the tree's selection and the editor's commands. It keeps no shortcut data
// of its own; every change goes to the items and to the manager at once.
class ShortcutEditorViewModel : public platform::mvvm::CommandViewModel {
    Q_OBJECT
public:
    using Row = CategoryNode;
    using RowList = std::vector<Row>;
    using Command = platform::mvvm::DelegateCommand;

    // Names that double as captions of the window's and the key-edit dialog's buttons.
    static const QString EditCommandName;
    static const QString RefreshCommandName;
    static const QString DeselectCommandName;
    static const QString ClearCommandName;
    static const QString ResetCommandName;

    ShortcutEditorViewModel();

    // The manager whose items and categories are shown; Default() unless set before the load.
    ShortcutManager& Manager() const;
    void SetManager(ShortcutManager* manager) { manager_ = manager; }

    void OnLoad() override;

    QString StatusText() const { return statusText_; }
    void SetStatusText(const QString& text) { SetProperty(statusText_, text, QStringLiteral("StatusText")); }
    Category* Categories() const { return categories_; }
    void SetCategories(Category* root) { SetProperty(categories_, root, QStringLiteral("Categories")); }
    Category* SelectedCategory() const { return selectedCategory_; }
    // A change rebuilds the listing from the category's children.
    void SetSelectedCategory(Category* category);

    // The listing; never null. Its content is replaced in place (ScanResultsReset follows).
    const std::shared_ptr<RowList>& ScanResults() const { return scanResults_; }
    void SetScanResults(std::shared_ptr<RowList> list);
    // The items of the listing, made anew on every call: items as they are, a category's own items.
    std::vector<ShortcutItem*> Items() const;

    // What the shortcut tree shows: the listing itself, or a search result.
    const std::shared_ptr<RowList>& ViewItems() const { return viewItems_; }
    void SetViewItems(std::shared_ptr<RowList> list) {
        SetProperty(viewItems_, list, QStringLiteral("ViewItems"));
    }
    bool IsSearchActive() const { return viewItems_ != scanResults_; }

    // The tree's selected rows; a new list raises the notice even with the same content.
    const std::shared_ptr<const RowList>& SelectedItems() const { return selectedItems_; }
    void SetSelectedItems(std::shared_ptr<const RowList> rows);
    // The tree's current row.
    const std::optional<Row>& SelectedItem() const { return selectedItem_; }
    void SetSelectedItem(std::optional<Row> row);

    // Rebuilds the listing from the root.
    void Scan();
    // Scan behind a wait message that appears only when it takes longer than a moment.
    void RefreshWithBusyIndicator();
    // A category's ViewChildren; nothing for an item.
    RowList GetScanChildren(const Row& row) const;
    // Filters the shown list by title, description and shortcut text, ignoring case; an empty
    // keyword shows the listing again.
    void Search(const QString& keyword);
    void DoNothing() {}

    Command* CommandSelectAll();
    Command* CommandDeselect();
    Command* CommandInvertSelection();
    Command* CommandCheckAll();
    Command* CommandUncheckAll();
    Command* CommandInvertCheck();
    Command* CommandExpandAll();
    Command* CommandCollapseAll();
    Command* CommandEnableAll();
    Command* CommandDisableAll();
    Command* CommandEdit();
    Command* CommandReset();
    Command* CommandResetAll();
    Command* CommandClear();
    Command* CommandCopyToClipboard();
    Command* CommandRefresh();
    Command* CommandHelp();

signals:
    // The listing's content was replaced.
    void ScanResultsReset();

private:
    std::vector<ShortcutItem*> SelectedShortcutItems() const;
    ShortcutItem* SelectedShortcutItem() const;
    bool HasSelection() const { return !SelectedShortcutItems().empty(); }
    void SetSelection(const std::vector<ShortcutItem*>& items);
    std::vector<ShortcutItem*> ItemsInView() const;
    static bool Matches(const ShortcutItem& item, const QString& keyword);
    void SetAllEnabled(bool value, const QString& question);
    void EditCurrent();

    ShortcutManager* manager_ = nullptr;
    QString statusText_;
    Category* categories_ = nullptr;
    Category* selectedCategory_ = nullptr;

protected:
    std::shared_ptr<RowList> scanResults_;

private:
    std::shared_ptr<RowList> viewItems_;
    std::shared_ptr<const RowList> selectedItems_;
    std::optional<Row> selectedItem_;
};

} // namespace shortcuts
