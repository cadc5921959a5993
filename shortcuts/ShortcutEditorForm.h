#pragma once

#include "platform/forms/RibbonForm.h"
#include "platform/forms/TreeViewAdv.h"
#include "platform/mvvm/ViewModelForm.h"
#include "shortcuts/ShortcutEditorViewModel.h"

class QAction;
class QLabel;
class QMenu;

namespace platform::forms {
class NaviBand;
class NaviBar;
class NaviBarSplitter;
class RibbonButton;
class RibbonPanel;
class RibbonTab;
class RibbonTextBox;
} // namespace platform::forms

namespace shortcuts {

class ShortcutManager;
class ShortcutTreeModel;

// The window in which the user sees and changes the hotkeys of every registered command: a
// search box, the tree of categories and items, the category tree in a navigation bar, a context
// menu and a status strip. Closing it refreshes every command and saves the shortcut file.
class ShortcutEditorForm
    : public platform::mvvm::ViewModelForm<ShortcutEditorViewModel, platform::forms::RibbonForm> {
    Q_OBJECT
public:
    // Shows the manager's categories and items; Default() when null.
    explicit ShortcutEditorForm(ShortcutManager* manager = nullptr);
    ~ShortcutEditorForm() override;

    platform::forms::TreeViewAdv* ShortcutTree() const { return shortcutTree; }
    platform::forms::TreeViewAdv* CategoryTree() const { return categoryTree; }
    ShortcutTreeModel* ShortcutModel() const { return shortcutModel_; }
    QMenu* ShortcutContextMenu() const { return shortcutContextMenu; }
    QMenu* CopyMenu() const { return copyMenu_; }
    platform::forms::RibbonButton* CopyButton() const { return copyButton; }
    platform::forms::RibbonTextBox* SearchBox() const { return searchBox; }
    platform::forms::RibbonButton* ClearSearchButton() const { return clearSearchButton; }
    platform::forms::NaviBar* NavigationBar() const { return navigationBar; }

    // Shows the items' rows, their categories expanded, and selects the first; before the first
    // show, once the listing has been read.
    void RevealItems(const std::vector<ShortcutItem*>& items);

protected:
    void OnShown() override;
    void OnClosed() override;
    void OnSetViewModel() override;
    void changeEvent(QEvent* event) override;

private:
    void InitializeComponent();
    void InitializeRibbon();
    void InitializeTrees();
    void InitializeContextMenu();
    void InitializeSearch();
    void BindSelection();
    void AddCopyEntries();
    // Binds a button or menu entry to the view model's command of that property.
    void Bind(QObject* component, const char* property,
              ShortcutEditorViewModel::Command* (ShortcutEditorViewModel::*getter)());

    void OnClearSearchClick();
    void OnSearchTextChanged();
    void OnSearchBoxValidating(bool* cancel);
    void OnTreeNodeDoubleClick();
    void OnExpandAllExecuted();
    void OnCollapseAllExecuted();
    void OnClearOrResetExecuted();
    void OnStructureChanged();
    void ReloadShortcutTree();
    void ShowSelectionFromViewModel();
    void ShowCategoryFromViewModel();
    void ShowItems(const std::vector<ShortcutItem*>& items);

    ShortcutManager& Manager() const;

    platform::forms::RibbonTab* homeTab = nullptr;
    platform::forms::RibbonTab* viewTab = nullptr;
    platform::forms::RibbonPanel* editGroup = nullptr;
    platform::forms::RibbonPanel* allItemsGroup = nullptr;
    platform::forms::RibbonPanel* viewGroup = nullptr;
    platform::forms::RibbonPanel* clipboardGroup = nullptr;
    platform::forms::RibbonButton* editButton = nullptr;
    platform::forms::RibbonButton* clearButton = nullptr;
    platform::forms::RibbonButton* resetButton = nullptr;
    platform::forms::RibbonButton* refreshButton = nullptr;
    platform::forms::RibbonButton* resetAllButton = nullptr;
    platform::forms::RibbonButton* enableAllButton = nullptr;
    platform::forms::RibbonButton* disableAllButton = nullptr;
    platform::forms::RibbonButton* expandAllButton = nullptr;
    platform::forms::RibbonButton* collapseAllButton = nullptr;
    platform::forms::RibbonButton* selectionButton = nullptr;
    platform::forms::RibbonButton* selectAllButton = nullptr;
    platform::forms::RibbonButton* deselectButton = nullptr;
    platform::forms::RibbonButton* invertSelectionButton = nullptr;
    platform::forms::RibbonButton* copyButton = nullptr;
    platform::forms::RibbonButton* copyAllButton = nullptr;
    platform::forms::RibbonButton* clearSearchButton = nullptr;
    platform::forms::RibbonTextBox* searchBox = nullptr;
    QWidget* contentPanel = nullptr;
    QWidget* treeHeaderPanel = nullptr;
    platform::forms::TreeViewAdv* shortcutTree = nullptr;
    platform::forms::TreeViewAdv* categoryTree = nullptr;
    platform::forms::NaviBar* navigationBar = nullptr;
    platform::forms::NaviBand* categoryBand = nullptr;
    platform::forms::NaviBarSplitter* navigationBorder = nullptr;
    QMenu* shortcutContextMenu = nullptr;
    QMenu* categoryContextMenu = nullptr;
    QMenu* copyMenu_ = nullptr;
    QAction* copyMenuItem = nullptr;
    QLabel* statusLabel = nullptr;

    ShortcutTreeModel* shortcutModel_ = nullptr;
    ShortcutTreeModel* categoryModel_ = nullptr;
    bool copyEntriesAdded_ = false;
    // Rows to show once the first scan has read the listing.
    std::vector<ShortcutItem*> pendingReveal_;
    // Set while the trees follow the view model, so that their own notices are not sent back.
    bool syncingSelection_ = false;
};

} // namespace shortcuts
