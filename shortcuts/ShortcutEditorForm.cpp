#include "shortcuts/ShortcutEditorForm.h"

#include "platform/forms/MessageHelper.h"
#include "platform/forms/NaviBand.h"
#include "platform/forms/NaviBar.h"
#include "platform/forms/NaviBarSplitter.h"
#include "platform/forms/Ribbon.h"
#include "platform/forms/RibbonApplicationMenu.h"
#include "platform/forms/RibbonButton.h"
#include "platform/forms/RibbonPanel.h"
#include "platform/forms/RibbonStatusStrip.h"
#include "platform/forms/RibbonTab.h"
#include "platform/forms/RibbonTextBox.h"
#include "platform/forms/RibbonThemeManager.h"
#include "platform/forms/TreeViewAdv.h"
#include "platform/mvvm/CommandManagers.h"
#include "platform/mvvm/CommandReference.h"
#include "platform/mvvm/ComponentTag.h"
#include "shortcuts/NaviBarStyleAdapter.h"
#include "shortcuts/Resources.h"
#include "shortcuts/ShortcutItem.h"
#include "shortcuts/ShortcutManager.h"
#include "shortcuts/ShortcutTreeModel.h"
#include "shortcuts/TreeViewTheme.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>
#include <utility>

namespace shortcuts {

namespace {

using platform::forms::RibbonButton;
using platform::forms::RibbonElementSizeMode;
using platform::mvvm::CommandReference;
using VM = ShortcutEditorViewModel;
using Command = VM::Command;

const QString WindowTitle = QStringLiteral("Keyboard Shortcuts");
const QString GroupCaption = QStringLiteral("Selected Command");
const QString SelectAllCaption = QStringLiteral("All");
const QString InvertCaption = QStringLiteral("Invert");
const QString CopyCaption = QStringLiteral("Copy");
const QString CopyAllCaption = QStringLiteral("All Columns");
constexpr QColor ContentBackColor(207, 221, 238);
constexpr QColor NaviBackColor(197, 214, 233);
constexpr int RowHeight = 23;
constexpr int CategoryRowHeight = 28;
constexpr int HeaderHeight = 26;

QPixmap Picture(const char* key) {
    return QPixmap::fromImage(Resources::Image(QLatin1String(key)));
}

void SetSizeModes(RibbonButton* button) {
    button->SetMaxSizeMode(RibbonElementSizeMode::Large);
    button->SetMinSizeMode(RibbonElementSizeMode::Medium);
    // Two-word captions on one line, so that buttons side by side read alike.
    button->SetCaptionWraps(false);
}

// The look both trees share: padding in every row, horizontal grid lines in the dark control
// colour, several rows selectable, no tree lines, no border.
void SetTreeLook(platform::forms::TreeViewAdv* tree, int rowHeight) {
    tree->SetRowHeight(rowHeight);
    tree->SetRowPadding(QMargins(1, 0, 5, 0));
    tree->SetGridLineStyle(platform::forms::GridLineStyle::Horizontal);
    tree->SetGridLineColor(tree->palette().color(QPalette::Dark));
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setRootIsDecorated(true);
    tree->setFrameShape(QFrame::NoFrame);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

RibbonButton* AddButton(platform::forms::RibbonPanel* group, const QString& text, const char* large,
                        const char* small, const QString& tip) {
    RibbonButton* b = group->AddButton(text);
    b->SetLargeImage(Picture(large));
    if (small)
        b->SetSmallImage(Picture(small));
    b->setToolTip(tip);
    SetSizeModes(b);
    return b;
}

} // namespace

ShortcutEditorForm::ShortcutEditorForm(ShortcutManager* manager) {
    ViewModel()->SetManager(manager);
    ViewModel()->SetMessages(&Manager().Messages());
    InitializeComponent();
    Manager().EnsureInitialized();
    setWindowIcon(Resources::StartupManager());
    TreeViewTheme::EnsureThemeInitialized();
    TreeViewTheme::Attach(shortcutTree);
    TreeViewTheme::Attach(categoryTree);
    platform::forms::RibbonThemeManager::Register(
        std::make_unique<NaviBarStyleAdapter>(navigationBar, navigationBorder));
    InitializeSearch();
    navigationBorder->SetBorderColor(platform::forms::RibbonThemeManager::ColorTable().BorderSet.Border);
    connect(shortcutTree, &QTreeView::doubleClicked, this, &ShortcutEditorForm::OnTreeNodeDoubleClick);
    connect(&Manager(), &ShortcutManager::CategoriesChanged, this, &ShortcutEditorForm::OnStructureChanged);
    AttachViewModel();
}

ShortcutEditorForm::~ShortcutEditorForm() {
    // The view model and its commands are the form's own; the manager outlives it.
    disconnect(&Manager(), nullptr, this, nullptr);
    Retire({ViewModel()});
}

ShortcutManager& ShortcutEditorForm::Manager() const {
    return ViewModel()->Manager();
}

void ShortcutEditorForm::InitializeComponent() {
    setWindowTitle(WindowTitle);
    resize(800, 600);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    InitializeRibbon();

    // The status strip first, so that the side docks run between it and the ribbon.
    statusLabel = new QLabel(this);
    statusLabel->setFixedSize(130, 17);
    StatusStrip()->AddItem(statusLabel);
    viewModelBindingSource.Bind(statusLabel, QStringLiteral("StatusText"),
                                [this] { statusLabel->setText(ViewModel()->StatusText()); });

    navigationBar = new platform::forms::NaviBar(this);
    navigationBar->setObjectName(QStringLiteral("navigationBar"));
    navigationBar->SetBackColor(NaviBackColor);
    navigationBar->SetLayoutStyle(platform::forms::NaviLayoutStyle(7));
    navigationBar->SetText(QStringLiteral("Categories"));
    navigationBar->SetPreferredWidth(200);
    categoryBand = new platform::forms::NaviBand(navigationBar);
    categoryBand->SetText(QStringLiteral("Categories"));
    navigationBar->AddBand(categoryBand);

    navigationBorder = new platform::forms::NaviBarSplitter(this);
    navigationBorder->setObjectName(QStringLiteral("navigationBorder"));
    navigationBorder->SetNaviBar(navigationBar);
    navigationBorder->SetBorderParts(int(platform::forms::BorderPart::Left));
    navigationBorder->SetBorderWidth(1);

    contentPanel = new QWidget(this);
    contentPanel->setObjectName(QStringLiteral("contentPanel"));
    contentPanel->setAutoFillBackground(true);
    QPalette contentPalette = contentPanel->palette();
    contentPalette.setColor(QPalette::Window, ContentBackColor);
    contentPanel->setPalette(contentPalette);
    auto* contentLayout = new QVBoxLayout(contentPanel);
    contentLayout->setContentsMargins(5, 4, 5, 4);
    treeHeaderPanel = new QWidget(contentPanel);
    treeHeaderPanel->setAutoFillBackground(true);
    QPalette headerPalette = treeHeaderPanel->palette();
    headerPalette.setColor(QPalette::Window, headerPalette.color(QPalette::Light));
    treeHeaderPanel->setPalette(headerPalette);
    contentLayout->addWidget(treeHeaderPanel);

    Dock(navigationBar, platform::forms::DockStyle::Right);
    Dock(navigationBorder, platform::forms::DockStyle::Right);
    Dock(contentPanel, platform::forms::DockStyle::Fill);

    InitializeTrees();
    InitializeContextMenu();
}

void ShortcutEditorForm::Bind(QObject* component, const char* property, Command* (VM::*getter)()) {
    commandManager.SetCommand(
        component, CommandReference::To(viewModelBindingSource, QString::fromLatin1(property), getter));
}

void ShortcutEditorForm::InitializeRibbon() {
    platform::forms::Ribbon* ribbon = Ribbon();
    ribbon->SetCaptionBarVisible(false);
    ribbon->SetTabSpacing(6);
    ribbon->ApplicationMenu()->SetCaption(WindowTitle);
    ribbon->ApplicationMenu()->SetContentSize(QSize(527, 79));

    homeTab = ribbon->AddTab(QStringLiteral("Home"));
    editGroup = homeTab->AddPanel(GroupCaption);
    editButton = AddButton(editGroup, VM::EditCommandName, "Edit_Application_32", "Edit_Application_16",
                           QStringLiteral("Choose another key combination for the selected command."));
    Bind(editButton, "CommandEdit", &VM::CommandEdit);
    editGroup->AddSeparator();
    clearButton = AddButton(editGroup, QStringLiteral("Clear"), "Remove_32", "Remove_16",
                            QStringLiteral("Take the key combination from the selected commands."));
    Bind(clearButton, "CommandClear", &VM::CommandClear);
    resetButton = AddButton(editGroup, QStringLiteral("Default"), "Restore_32", "Restore_16",
                            QStringLiteral("Give the selected commands their default key combination."));
    Bind(resetButton, "CommandReset", &VM::CommandReset);

    allItemsGroup = homeTab->AddPanel(QStringLiteral("All Commands"));
    allItemsGroup->SetFlowOption(true);
    refreshButton = AddButton(allItemsGroup, VM::RefreshCommandName, "Refresh_32", "Refresh_16",
                              QStringLiteral("Read the list of commands again."));
    Bind(refreshButton, "CommandRefresh", &VM::CommandRefresh);
    resetAllButton =
        AddButton(allItemsGroup, QStringLiteral("Reset All"), "Restore_Last_32", "Restore_Last_16",
                  QStringLiteral("Give every command its default key combination."));
    Bind(resetAllButton, "CommandResetAll", &VM::CommandResetAll);
    allItemsGroup->AddSeparator();
    enableAllButton = AddButton(allItemsGroup, QStringLiteral("Enable All"), "Enable_48", nullptr,
                                QStringLiteral("Turn on the hotkeys of all listed commands."));
    enableAllButton->SetFitImage(true);
    Bind(enableAllButton, "CommandEnableAll", &VM::CommandEnableAll);
    disableAllButton = AddButton(allItemsGroup, QStringLiteral("Disable All"), "Disable_48", nullptr,
                                 QStringLiteral("Turn off the hotkeys of all listed commands."));
    disableAllButton->SetFitImage(true);
    Bind(disableAllButton, "CommandDisableAll", &VM::CommandDisableAll);

    viewTab = ribbon->AddTab(QStringLiteral("View"));
    viewGroup = viewTab->AddPanel(QStringLiteral("View"));
    viewGroup->SetItemAlignment(platform::forms::RibbonItemAlignment::Left);
    expandAllButton = AddButton(viewGroup, QStringLiteral("Expand All"), "Expand_32", "Expand_16", {});
    Bind(expandAllButton, "CommandExpandAll", &VM::CommandExpandAll);
    collapseAllButton =
        AddButton(viewGroup, QStringLiteral("Collapse All"), "Collapse_32", "Collapse_16", {});
    Bind(collapseAllButton, "CommandCollapseAll", &VM::CommandCollapseAll);
    selectionButton = AddButton(viewGroup, QStringLiteral("Selection"), "Selection_32", "Selection_16", {});
    selectionButton->SetStyle(platform::forms::RibbonButtonStyle::DropDown);
    selectAllButton = selectionButton->AddDropDownButton(SelectAllCaption);
    Bind(selectAllButton, "CommandSelectAll", &VM::CommandSelectAll);
    deselectButton = selectionButton->AddDropDownButton(VM::DeselectCommandName);
    Bind(deselectButton, "CommandDeselect", &VM::CommandDeselect);
    invertSelectionButton = selectionButton->AddDropDownButton(InvertCaption);
    Bind(invertSelectionButton, "CommandInvertSelection", &VM::CommandInvertSelection);

    clipboardGroup = viewTab->AddPanel(GroupCaption);
    copyButton = AddButton(clipboardGroup, CopyCaption, "Copy_Clipboard_32", "Copy_Clipboard_16",
                           QStringLiteral("Copy the selected command's texts to the clipboard."));
    copyButton->SetStyle(platform::forms::RibbonButtonStyle::SplitDropDown);
    Bind(copyButton, "CommandCopyToClipboard", &VM::CommandCopyToClipboard);
    copyAllButton = copyButton->AddDropDownButton(CopyAllCaption);
    Bind(copyAllButton, "CommandCopyToClipboard", &VM::CommandCopyToClipboard);
    copyButton->AddDropDownSeparator();

    clearSearchButton = new RibbonButton(QStringLiteral("Clear"), ribbon);
    clearSearchButton->SetSmallImage(Picture("Remove_16"));
    clearSearchButton->SetMaxSizeMode(RibbonElementSizeMode::Medium);
    clearSearchButton->SetSizeMode(RibbonElementSizeMode::Medium);
    ribbon->AddTabRowItem(clearSearchButton);
    searchBox = new platform::forms::RibbonTextBox(ribbon);
    searchBox->Edit()->setFixedWidth(150);
    searchBox->SetHintText(QStringLiteral("Search commands"));
    searchBox->SetShowHint(true);
    ribbon->AddTabRowItem(searchBox);
}

void ShortcutEditorForm::InitializeTrees() {
    shortcutTree = new platform::forms::TreeViewAdv(treeHeaderPanel);
    shortcutTree->setObjectName(QStringLiteral("shortcutTree"));
    auto* headerLayout = new QVBoxLayout(treeHeaderPanel);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->addWidget(shortcutTree);
    shortcutModel_ = new ShortcutTreeModel(
        ShortcutTreeModel::Kind::Shortcuts, [this] { return *ViewModel()->ViewItems(); }, this);
    // The same captions as the manager's columns, so that copy entries read like the headers.
    const std::vector<ShortcutColumn>& columns = Manager().Columns();
    shortcutModel_->SetHeaders({columns[0].Name, columns[2].Name, columns[1].Name});
    shortcutTree->setModel(shortcutModel_);
    SetTreeLook(shortcutTree, RowHeight);
    shortcutTree->SetEmptyText(QStringLiteral("No commands to show."));
    // A combination ends with its key: shortened in the middle it stays readable.
    shortcutTree->SetColumnElideMode(ShortcutTreeModel::ShortcutColumn, Qt::ElideMiddle);
    shortcutTree->header()->setFixedHeight(HeaderHeight);
    shortcutTree->header()->setSectionsMovable(true);
    shortcutTree->header()->resizeSection(ShortcutTreeModel::NameColumn, 200);
    shortcutTree->header()->resizeSection(ShortcutTreeModel::ShortcutColumn, 150);
    shortcutTree->header()->resizeSection(ShortcutTreeModel::DescriptionColumn, 240);
    // Fonts follow the desktop's font DPI: the columns grow to show commands and keys whole.
    shortcutTree->SetColumnFitsContents(ShortcutTreeModel::NameColumn, true);
    shortcutTree->SetColumnFitsContents(ShortcutTreeModel::ShortcutColumn, true);
    shortcutTree->setExpandsOnDoubleClick(false);
    shortcutTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(shortcutTree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        shortcutContextMenu->popup(shortcutTree->viewport()->mapToGlobal(at));
    });

    categoryTree = new platform::forms::TreeViewAdv(categoryBand->ClientArea());
    categoryTree->setObjectName(QStringLiteral("categoryTree"));
    auto* bandLayout = new QVBoxLayout(categoryBand->ClientArea());
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->addWidget(categoryTree);
    categoryModel_ = new ShortcutTreeModel(
        ShortcutTreeModel::Kind::Categories,
        [this]() -> ShortcutTreeModel::RowList {
            if (Category* root = ViewModel()->Categories())
                return {root};
            return {};
        },
        this);
    categoryTree->setModel(categoryModel_);
    SetTreeLook(categoryTree, CategoryRowHeight);
    categoryTree->setHeaderHidden(true);
    categoryContextMenu = new QMenu(categoryTree); // no entries
    categoryTree->setContextMenuPolicy(Qt::NoContextMenu);
}

void ShortcutEditorForm::InitializeContextMenu() {
    shortcutContextMenu = new QMenu(this);
    shortcutContextMenu->setObjectName(QStringLiteral("shortcutContextMenu"));
    auto entry = [this](const char* name, const char* image, const QString& text) {
        QAction* a = shortcutContextMenu->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (image)
            a->setIcon(QIcon(Picture(image)));
        return a;
    };
    auto separator = [this](const char* name) {
        shortcutContextMenu->addSeparator()->setObjectName(QLatin1String(name));
    };
    // Entries whose commands the editor does not offer run nothing and show disabled.
    entry("playMenuItem", "ControlPlay16", QStringLiteral("Run"))->setEnabled(false);
    separator("playMenuSeparator");
    entry("addFilesMenuItem", "AddFiles_16", QStringLiteral("Add Files..."))->setEnabled(false);
    Bind(entry("editMenuItem", "Edit_16", VM::EditCommandName), "CommandEdit", &VM::CommandEdit);
    copyMenu_ = new QMenu(CopyCaption, shortcutContextMenu);
    copyMenuItem = copyMenu_->menuAction();
    copyMenuItem->setObjectName(QStringLiteral("copyMenuItem"));
    copyMenuItem->setIcon(QIcon(Picture("Copy_Clipboard_16")));
    shortcutContextMenu->addMenu(copyMenu_);
    QAction* copyAll = copyMenu_->addAction(CopyAllCaption);
    copyAll->setObjectName(QStringLiteral("copyAllMenuItem"));
    Bind(copyAll, "CommandCopyToClipboard", &VM::CommandCopyToClipboard);
    copyMenu_->addSeparator()->setObjectName(QStringLiteral("copyColumnsSeparator"));
    separator("copyMenuSeparator");
    entry("removeMenuItem", "Remove_16", QStringLiteral("Remove"))->setEnabled(false);
    Bind(entry("refreshMenuItem", "Refresh_16", VM::RefreshCommandName), "CommandRefresh",
         &VM::CommandRefresh);
    separator("checkMenuSeparator");
    Bind(entry("checkAllMenuItem", nullptr, SelectAllCaption), "CommandCheckAll", &VM::CommandCheckAll);
    Bind(entry("uncheckAllMenuItem", nullptr, QStringLiteral("Uncheck All")), "CommandUncheckAll",
         &VM::CommandUncheckAll);
    Bind(entry("invertCheckMenuItem", nullptr, InvertCaption), "CommandInvertCheck", &VM::CommandInvertCheck);
    entry("unboundMenuItem", nullptr, QStringLiteral("Properties"))->setEnabled(false);
}

void ShortcutEditorForm::InitializeSearch() {
    connect(clearSearchButton, &QAbstractButton::clicked, this, &ShortcutEditorForm::OnClearSearchClick);
    connect(searchBox, &platform::forms::RibbonTextBox::EditTextChanged, this,
            &ShortcutEditorForm::OnSearchTextChanged);
    connect(searchBox, &platform::forms::RibbonTextBox::TextBoxTextChanged, this,
            &ShortcutEditorForm::OnSearchTextChanged);
    connect(searchBox, &platform::forms::RibbonTextBox::EditEnding, this,
            &ShortcutEditorForm::OnSearchBoxValidating);
    clearSearchButton->setEnabled(false);
}

void ShortcutEditorForm::OnSetViewModel() {
    ViewModelForm::OnSetViewModel();
    VM* vm = ViewModel();
    connect(vm->CommandExpandAll(), &platform::mvvm::DelegateCommand::Executed, this,
            &ShortcutEditorForm::OnExpandAllExecuted);
    connect(vm->CommandCollapseAll(), &platform::mvvm::DelegateCommand::Executed, this,
            &ShortcutEditorForm::OnCollapseAllExecuted);
    for (Command* command : {vm->CommandClear(), vm->CommandReset(), vm->CommandResetAll()})
        connect(command, &platform::mvvm::DelegateCommand::Executed, this,
                &ShortcutEditorForm::OnClearOrResetExecuted);
    connect(vm, &VM::ScanResultsReset, this, [this] {
        if (!ViewModel()->IsSearchActive())
            ReloadShortcutTree();
    });
    connect(vm, &platform::mvvm::ObservableObject::PropertyChanged, this, [this](const QString& name) {
        if (name == QLatin1String("ViewItems"))
            ReloadShortcutTree();
        else if (name == QLatin1String("Categories"))
            categoryModel_->Reload();
        else if (name == QLatin1String("SelectedCategory"))
            ShowCategoryFromViewModel();
        else if (name == QLatin1String("SelectedItems") || name == QLatin1String("SelectedItem"))
            ShowSelectionFromViewModel();
    });
    BindSelection();
}

void ShortcutEditorForm::BindSelection() {
    connect(shortcutTree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (syncingSelection_)
            return;
        auto rows = std::make_shared<VM::RowList>();
        for (const QModelIndex& index : shortcutTree->selectionModel()->selectedRows(0))
            if (auto row = shortcutModel_->RowAt(index))
                rows->push_back(*row);
        syncingSelection_ = true;
        ViewModel()->SetSelectedItems(std::move(rows));
        syncingSelection_ = false;
    });
    connect(shortcutTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (syncingSelection_)
                    return;
                syncingSelection_ = true;
                ViewModel()->SetSelectedItem(shortcutModel_->RowAt(current));
                syncingSelection_ = false;
            });
    connect(categoryTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (syncingSelection_)
                    return;
                const auto row = categoryModel_->RowAt(current);
                Category* const* category = row ? std::get_if<Category*>(&*row) : nullptr;
                if (!category)
                    return;
                syncingSelection_ = true;
                ViewModel()->SetSelectedCategory(*category);
                syncingSelection_ = false;
            });
}

void ShortcutEditorForm::ShowSelectionFromViewModel() {
    if (syncingSelection_)
        return;
    syncingSelection_ = true;
    QItemSelection selection;
    for (const VM::Row& row : *ViewModel()->SelectedItems())
        if (QModelIndex index = shortcutModel_->IndexOf(row); index.isValid())
            selection.select(index, index.siblingAtColumn(shortcutModel_->columnCount() - 1));
    shortcutTree->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (const auto& current = ViewModel()->SelectedItem())
        shortcutTree->selectionModel()->setCurrentIndex(shortcutModel_->IndexOf(*current),
                                                        QItemSelectionModel::NoUpdate);
    syncingSelection_ = false;
}

void ShortcutEditorForm::ShowCategoryFromViewModel() {
    if (syncingSelection_)
        return;
    syncingSelection_ = true;
    Category* category = ViewModel()->SelectedCategory();
    const QModelIndex index = category ? categoryModel_->IndexOf(category) : QModelIndex();
    categoryTree->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    if (index.isValid() && category == ViewModel()->Categories())
        categoryTree->expand(index);
    syncingSelection_ = false;
}

void ShortcutEditorForm::ReloadShortcutTree() {
    shortcutModel_->Reload();
    // The rows are new: what was selected is no longer shown, so nothing stays selected.
    if (!ViewModel()->SelectedItems()->empty())
        ViewModel()->SetSelectedItems(nullptr);
    ViewModel()->SetSelectedItem(std::nullopt);
}

void ShortcutEditorForm::OnStructureChanged() {
    shortcutModel_->Sync();
    categoryModel_->Sync();
}

void ShortcutEditorForm::OnShown() {
    ViewModelForm::OnShown();
    Ribbon()->repaint();
    ViewModel()->RefreshWithBusyIndicator();
    AddCopyEntries();
    ShowItems(std::exchange(pendingReveal_, {}));
}

void ShortcutEditorForm::RevealItems(const std::vector<ShortcutItem*>& items) {
    if (items.empty())
        return;
    if (copyEntriesAdded_) // shown: the listing is there
        ShowItems(items);
    else
        pendingReveal_ = items;
}

void ShortcutEditorForm::ShowItems(const std::vector<ShortcutItem*>& items) {
    QModelIndex first;
    for (ShortcutItem* item : items) {
        const QModelIndex index = shortcutModel_->Locate(item);
        if (!index.isValid())
            continue;
        for (QModelIndex above = index.parent(); above.isValid(); above = above.parent())
            shortcutTree->expand(above);
        if (!first.isValid())
            first = index;
    }
    if (!first.isValid())
        return;
    // Through the tree's own selection, which the view model follows.
    shortcutTree->selectionModel()->setCurrentIndex(
        first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    shortcutTree->scrollTo(first);
}

void ShortcutEditorForm::AddCopyEntries() {
    if (copyEntriesAdded_)
        return;
    copyEntriesAdded_ = true;
    Command* copy = ViewModel()->CommandCopyToClipboard();
    for (const ShortcutColumn& column : Manager().Columns()) {
        const QVariant tag = QVariant::fromValue(&column);
        RibbonButton* button = copyButton->AddDropDownButton(column.Name);
        platform::mvvm::ComponentTag::Set(button, tag);
        commandManager.SetCommand(button, copy);
        QAction* entry = copyMenu_->addAction(column.Name);
        platform::mvvm::ComponentTag::Set(entry, tag);
        commandManager.SetCommand(entry, copy);
    }
}

void ShortcutEditorForm::changeEvent(QEvent* event) {
    ViewModelForm::changeEvent(event);
    // Typing goes to the search at every activation.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        searchBox->StartEdit();
}

void ShortcutEditorForm::OnClosed() {
    ViewModelForm::OnClosed();
    platform::mvvm::CommandManagers::RefreshAll();
    // The only moment the editor's changes reach the disk. A failed save keeps the old file
    // (written whole or not at all) and is told; nothing leaves the close.
    try {
        const platform::Status saved = Manager().Save();
        if (!saved)
            ViewModel()->Messages().Error(saved.message());
    } catch (const std::exception& e) {
        ViewModel()->Messages().Error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ViewModel()->Messages().Error(QStringLiteral("The shortcut settings could not be saved."));
    }
}

void ShortcutEditorForm::OnClearSearchClick() {
    searchBox->EndEdit();
    searchBox->SetTextBoxText(QString());
}

void ShortcutEditorForm::OnSearchTextChanged() {
    const QString text = searchBox->GetInputText();
    ViewModel()->Search(text);
    clearSearchButton->setEnabled(!text.isEmpty());
}

void ShortcutEditorForm::OnSearchBoxValidating(bool* cancel) {
    if (cancel)
        *cancel = true;
}

void ShortcutEditorForm::OnTreeNodeDoubleClick() {
    ViewModel()->CommandEdit()->Execute(QVariant());
}

void ShortcutEditorForm::OnExpandAllExecuted() {
    shortcutTree->expandAll();
}

void ShortcutEditorForm::OnCollapseAllExecuted() {
    shortcutTree->collapseAll();
}

void ShortcutEditorForm::OnClearOrResetExecuted() {
    shortcutModel_->Sync();
    shortcutTree->viewport()->update();
}

} // namespace shortcuts
