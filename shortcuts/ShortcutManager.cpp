/*
 * Keeps a table of the user's saved overrides and a tree of command items, and connects both to
 * the settings file, the menus and the editor window. Construction loads the file into records_
 * and then installs a resolver that answers UICommand look-ups from that table. A registered item
 * is owned by items_, while its category holds only a bare pointer to it. Changes to the records
 * stay in memory until Save writes them out. A failed load and hotkeys the system refused both
 * reach the user through Messages.
 */
#include "shortcuts/ShortcutManager.h"

#include "platform/forms/MenuEntry.h"
#include "platform/forms/MessageHelper.h"
#include "platform/mvvm/CommandManager.h"
#include "platform/mvvm/UICommand.h"
#include "platform/system/ApplicationPaths.h"
#include "platform/system/HotKeyManager.h"
#include "platform/system/RegularFileReader.h"
#include "shortcuts/Resources.h"
#include "shortcuts/ShortcutEditorForm.h"
#include "shortcuts/ShortcutFile.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QSaveFile>
#include <QWidgetAction>

namespace shortcuts {

namespace {

const QString FileName = QStringLiteral("shortcuts.dat");
const QString RootCaption = QStringLiteral("All commands");
const QString TitleCaption = QStringLiteral("Command");
const QString DescriptionCaption = QStringLiteral("Description");
const QString ShortcutCaption = QStringLiteral("Shortcut");
const QString LoadFailedText =
    QStringLiteral("The saved shortcut settings could not be loaded completely. Default hotkeys are "
                   "used for the commands whose settings could not be read.");
const QString FailedFirstLine =
    QStringLiteral("The system refused the hotkeys below; another program may be using them. "
                   "Do you want to open the shortcut settings and choose other keys?");
const QString FailedSeparatorLine;
// Clipboards take no empty text; a single space stands for an empty value.
const QString EmptyClipboardText = QStringLiteral(" ");

// The title is taken by value, so the caller's string keeps its markers. Each occurrence goes:
// "&Open" becomes "Open".
QString WithoutMarker(QString title, QChar marker) {
    if (!title.isEmpty())
        title.remove(marker);
    return title;
}

} // namespace

// Code that runs inside the constructor must not call Default(): re-entering the initialiser of a
// local static is undefined behaviour.
ShortcutManager& ShortcutManager::Default() {
    static ShortcutManager* instance = new ShortcutManager();
    return *instance;
}

ShortcutManager::ShortcutManager(ShortcutServices services) : services_(std::move(services)) {
    // The getters read the item at the moment a column is asked, so a column holds no copy of a
    // text that could go stale. The order in columns_ is also the order of the lines in
    // FormatItem.
    ShortcutColumn title;
    title.Name = TitleCaption;
    title.ValueGetter = [](const ShortcutItem& i) { return i.Title; };
    ShortcutColumn description;
    description.Name = DescriptionCaption;
    description.ValueGetter = [](const ShortcutItem& i) { return i.Description; };
    ShortcutColumn shortcut;
    shortcut.Name = ShortcutCaption;
    shortcut.ValueGetter = [](const ShortcutItem& i) { return i.ShortcutString(); };
    columns_ = {title, description, shortcut};
    EnsureInitialized();
}

ShortcutManager::~ShortcutManager() {
    // The editor reads this manager's items; it goes first, closed as the user would close it
    // (its changes saved), so that none of its handlers runs while it is destroyed.
    if (editor_) {
        if (editor_->isVisible())
            editor_->close();
        delete editor_.data();
    }
    // The resolver's lambda captured this, so it has to go before records_ is destroyed; the
    // pointer passed here is the same owner key that EnsureInitialized gave when installing it.
    platform::mvvm::UICommand::RemoveShortcutResolver(this);
}

void ShortcutManager::EnsureInitialized() {
    if (initialized_)
        return;
    // Set before the work, so a nested call returns at once. It also means that a failed load is
    // not tried again from here.
    initialized_ = true;
    Load();
    // Installed after Load, so that the first command to ask already sees the saved records rather
    // than an empty table.
    platform::mvvm::UICommand::InstallShortcutResolver(
        [this](const platform::mvvm::UICommand& command) { return GetCommandShortcut(command); }, this);
}

platform::system::HotKeyManager& ShortcutManager::HotKeys() const {
    return services_.hotKeys ? *services_.hotKeys : platform::system::HotKeyManager::Default();
}

platform::forms::MessageHelper& ShortcutManager::Messages() const {
    return services_.messages ? *services_.messages : platform::forms::MessageHelper::Default();
}

// ---- shortcut file

QString ShortcutManager::FilePath() const {
    return services_.filePath.isEmpty() ? platform::system::ApplicationPaths::GetDataFilePath(FileName)
                                        : services_.filePath;
}

// Merges the file into records_ without clearing it first: a record from the file replaces one
// with the same id, and other records already in the table stay.
void ShortcutManager::Load() {
    const QString path = FilePath();
    if (path.isEmpty()) {
        ReportLoadFailure();
        return;
    }
    // A FIFO, a device or a huge file in its place is a load failure, not a hang.
    const platform::system::RegularFileReader::Result file =
        platform::system::RegularFileReader::Read(path, ShortcutFile::MaxFileBytes);
    // A missing file is the normal state before anything has been saved, so it leaves the defaults
    // in force without a message.
    if (file.problem == platform::system::RegularFileReader::Problem::Missing)
        return;
    if (!file.ok()) {
        ReportLoadFailure();
        return;
    }
    const ShortcutFile::ReadResult result = ShortcutFile::Read(file.bytes);
    // Done before the outcome is looked at, so a file that breaks off halfway still gives its
    // readable records. If an id occurs twice, the later record wins.
    for (const ShortcutRecord& record : result.records)
        records_[record.Id] = record;
    if (result.outcome == ShortcutFile::Outcome::Broken)
        ReportLoadFailure();
}

void ShortcutManager::ReportLoadFailure() {
    if (loadFailureReported_)
        return;
    // With this as the receiver of the queued call, Qt drops the call if the manager is destroyed
    // before the event loop gets to it.
    loadFailureReported_ = true;
    // Load runs inside the construction of the manager, usually while the main window is built;
    // the message waits until the event loop runs, once everything exists.
    QMetaObject::invokeMethod(
        this, [this] { Messages().Error(LoadFailedText); }, Qt::QueuedConnection);
}

platform::Status ShortcutManager::Save() const {
    const QString path = FilePath();
    if (path.isEmpty())
        return platform::Status::Error(QStringLiteral("There is no folder for the shortcut settings."));
    // mkpath also succeeds when the folder already exists, so only a folder that really cannot be
    // made ends the save here.
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return platform::Status::Error(
            QStringLiteral("The folder %1 could not be created.").arg(QDir::toNativeSeparators(folder)));
    // records_ is a std::map, so the records go out sorted by id and the order in the file does
    // not depend on the order in which they were changed.
    std::vector<ShortcutRecord> records;
    records.reserve(records_.size());
    for (const auto& entry : records_)
        records.push_back(entry.second);
    // QSaveFile writes to a temporary file and puts it in place of the old one only in commit.
    // Each return before that point leaves the old settings as they were.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return platform::Status::Error(QStringLiteral("The shortcut settings could not be saved to %1: %2")
                                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    const QByteArray bytes = ShortcutFile::Write(records);
    // Flushed and checked before commit: a write that fails while commit flushes the buffer
    // (disk full, size limit) does not make commit fail and would replace the old file with a
    // truncated one.
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    // Read before cancelWriting, so that the message gives the reason of the failed write itself.
    const QString reason = file.errorString();
    if (!written) {
        file.cancelWriting(); // the temporary file is dropped, the old file stays
        return platform::Status::Error(QStringLiteral("The shortcut settings could not be saved to %1: %2")
                                           .arg(QDir::toNativeSeparators(path), reason));
    }
    if (!file.commit())
        return platform::Status::Error(QStringLiteral("The shortcut settings could not be saved to %1: %2")
                                           .arg(QDir::toNativeSeparators(path), file.errorString()));
    return platform::Status::Ok();
}

// ---- registration

Category& ShortcutManager::Categories() {
    // Built on first use, so constructing the manager creates no QPixmap, which needs an existing
    // QGuiApplication.
    if (!rootCategory_)
        rootCategory_ =
            std::make_unique<Category>(RootCaption, QIcon(QPixmap::fromImage(Resources::MyComputer16())));
    return *rootCategory_;
}

// Walks down from the root one name at a time and creates what is missing. {"File", "Export"}
// finds or adds "File" under the root, then "Export" under "File"; an empty path gives the root
// itself. Names are compared exactly, case included.
Category& ShortcutManager::CategoryOf(const QStringList& path) {
    Category* current = &Categories();
    for (const QString& name : path) {
        Category* found = nullptr;
        for (const auto& child : current->Children)
            if (child->Name() == name) {
                found = child.get();
                break;
            }
        if (!found) {
            // Appended without a parent, as the tree's own path look-up has always done, so the
            // category describes itself by its name alone.
            current->Children.push_back(std::make_unique<Category>(name));
            found = current->Children.back().get();
        }
        current = found;
    }
    return *current;
}

// The returned pointer stays valid for the manager's lifetime: items_ holds unique_ptrs, so growth
// of the vector does not move the items, and nothing here takes one out. Ids are not checked for
// duplicates; FindItem returns the first match.
ShortcutItem* ShortcutManager::Register(const QString& id, OptionalKeys keys, Action action,
                                        const QString& title, const QString& description, const QIcon& image,
                                        const QStringList& categoryPath, bool defaultEnabled) {
    auto owned = std::make_unique<ShortcutItem>(this);
    ShortcutItem* item = owned.get();
    items_.push_back(std::move(owned));
    item->Id = id;
    item->DefaultEnabled = defaultEnabled;
    item->Action = std::move(action);
    // Id and DefaultEnabled are set before this call, so the item already knows which command it
    // stands for and what its default state is.
    item->LoadEnabled();
    item->DefaultShortcut = keys;
    Category& category = CategoryOf(categoryPath);
    item->Title = WithoutMarker(title, TitleMarker);
    item->Description = description;
    item->Image = image;
    category.Items.push_back(item);
    // Comes after the action, default keys and texts are in place, because from here on the hotkey
    // may be live.
    item->RegisterHotKey();
    emit CategoriesChanged();
    return item;
}

ShortcutItem* ShortcutManager::Register(const QString& id, OptionalKeys keys, Action action,
                                        const QString& title, const QString& description, const QIcon& image,
                                        const QString& category, bool defaultEnabled) {
    // The name is a single step of the path and is not split: "File/Export" makes one category,
    // not two.
    return Register(id, keys, std::move(action), title, description, image, QStringList{category},
                    defaultEnabled);
}

void ShortcutManager::RegisterMenuItem(QAction* entry, OptionalKeys keys, const QString& category,
                                       bool enabledByDefault, bool useMenuPath) {
    using platform::forms::MenuEntry;
    if (!entry)
        return;
    // An entry with a submenu gets no item of its own, and the keys passed for it are not used.
    // Its children are registered instead, to any depth, through the recursion.
    if (QMenu* submenu = entry->menu()) {
        for (QAction* child : submenu->actions()) {
            if (child->isSeparator() || qobject_cast<QWidgetAction*>(child))
                continue;
            // nullopt makes each child take the keys of its own menu entry, and the last argument
            // files it under its menu path.
            RegisterMenuItem(child, std::nullopt, category, enabledByDefault, true);
        }
        return;
    }
    // Keys given by the caller win over those on the menu entry.
    if (!keys)
        keys = MenuEntry::ShortcutKeys(entry);
    QStringList path{category};
    if (useMenuPath) {
        path.clear();
        QStringList owners;
        // The walk goes from the innermost owner outwards, so each one is prepended. For an entry
        // in Tools > Export with category "Main", the path becomes Main, Tools, Export.
        for (QAction* owner = MenuEntry::OwnerItem(entry); owner; owner = MenuEntry::OwnerItem(owner))
            owners.prepend(MenuEntry::Text(owner));
        if (!category.isEmpty())
            path << category;
        path << owners;
    }
    // The action belongs to the menu and may be deleted while the item lives on. The QPointer then
    // turns null and the hotkey does nothing.
    QPointer<QAction> target(entry);
    ShortcutItem* item = Register(
        entry->objectName(), keys,
        [target] {
            if (target)
                target->trigger();
        },
        MenuEntry::Text(entry), MenuEntry::ToolTipText(entry), entry->icon(), path, enabledByDefault);
    // The link must exist before UpdateMenuItem is called, which returns early for an item that is
    // not in viewItems_.
    viewItems_[item] = target;
    UpdateMenuItem(*item);
}

// These items get no action, no RegisterHotKey call and no entry in viewItems_, so UpdateMenuItem
// passes over them. The category is created even when no binding qualifies.
void ShortcutManager::ImportCommands(const platform::mvvm::CommandManager& commands,
                                     const QString& category) {
    Category& target = CategoryOf(QStringList{category});
    // Bindings whose command is not a UICommand, or whose component is not a QAction, are skipped,
    // since the id comes from the former and the texts and image from the latter.
    for (const platform::mvvm::CommandBinding& binding : commands.Bindings()) {
        auto* command = dynamic_cast<const platform::mvvm::UICommand*>(binding.command);
        if (!command)
            continue;
        auto* action = qobject_cast<QAction*>(binding.component);
        if (!action)
            continue;
        auto owned = std::make_unique<ShortcutItem>(this);
        ShortcutItem* item = owned.get();
        item->Id = command->Name();
        item->LoadEnabled();
        item->DefaultShortcut = command->GetDefaultShortcut();
        const QString text = platform::forms::MenuEntry::Text(action);
        item->Title = WithoutMarker(text.isEmpty() ? action->toolTip() : text, TitleMarker);
        item->Description = platform::forms::MenuEntry::ToolTipText(action);
        item->Image = action->icon();
        target.Items.push_back(item);
        items_.push_back(std::move(owned));
    }
    // Sent once for the whole batch, not once per item as in Register.
    emit CategoriesChanged();
}

// ---- look-ups

std::vector<Category*> ShortcutManager::AllCategories() {
    std::vector<Category*> all;
    std::vector<Category*> pending{&Categories()};
    while (!pending.empty()) {
        Category* c = pending.back();
        pending.pop_back();
        all.push_back(c);
        // Pushed in reverse because the stack pops the last one first. A root with children A and
        // B, where A has A1, gives root, A, A1, B: each parent before its children, siblings in
        // order.
        for (auto it = c->Children.rbegin(); it != c->Children.rend(); ++it)
            pending.push_back(it->get());
    }
    return all;
}

std::vector<ShortcutItem*> ShortcutManager::Items() {
    return Categories().AllItems();
}

// Searches what the category tree returns, not items_, so an item taken out of the tree is not
// found although it still exists.
ShortcutItem* ShortcutManager::FindItem(const QString& id) {
    for (ShortcutItem* item : Items())
        if (item->Id == id)
            return item;
    return nullptr;
}

// An unknown id and a disabled item both give an empty text, so callers cannot tell the two apart.
QString ShortcutManager::GetShortcutText(const QString& id) {
    const ShortcutItem* item = FindItem(id);
    if (!item || !item->Enabled())
        return {};
    return item->ShortcutString();
}

QString ShortcutManager::FormatItem(const ShortcutItem& item) const {
    QString text;
    // One line per column, each with a line break at its end, such as "Command: Open". Both values
    // go in through a single arg call, so a "%2" inside a title is left as text and not replaced.
    for (const ShortcutColumn& column : columns_)
        text += QStringLiteral("%1: %2\n").arg(column.Name, column.GetValue(item));
    return text;
}

void ShortcutManager::CopyToClipboard(const ShortcutItem* item, const ShortcutColumn* column) const {
    if (!item)
        return;
    QString text = column ? column->GetValue(*item) : FormatItem(*item);
    if (text.isEmpty())
        text = EmptyClipboardText;
    QGuiApplication::clipboard()->setText(text);
}

ShortcutManager::OptionalKeys
ShortcutManager::GetCommandShortcut(const platform::mvvm::UICommand& command) const {
    if (command.Name().isEmpty())
        return std::nullopt;
    // Three answers are possible: nullopt when nothing is saved and the default applies, None when
    // the command is disabled, or the saved keys.
    return GetSavedShortcut(command.Name(), true);
}

// ---- records

const ShortcutRecord* ShortcutManager::FindRecord(const QString& id) const {
    auto it = records_.find(id);
    return it == records_.end() ? nullptr : &it->second;
}

ShortcutManager::OptionalKeys ShortcutManager::GetSavedShortcut(const QString& id, bool honourEnabled) const {
    const ShortcutRecord* record = FindRecord(id);
    if (!record)
        return std::nullopt;
    // None, not nullopt: nullopt would let the caller fall back to the default keys and bring a
    // disabled command's shortcut back.
    if (honourEnabled && !record->Enabled)
        return platform::forms::keys::None;
    return record->Shortcut;
}

void ShortcutManager::SetSavedShortcut(const QString& id, Keys keys) {
    GetOrCreateRecord(id).Shortcut = keys;
}

void ShortcutManager::RemoveRecord(const QString& id) {
    records_.erase(id);
}

// A new record starts enabled and without keys, which means no override of the default keys. The
// reference stays valid while other ids are added, since std::map does not move its nodes, but not
// after this id is erased.
ShortcutRecord& ShortcutManager::GetOrCreateRecord(const QString& id) {
    auto it = records_.find(id);
    if (it == records_.end())
        it = records_.emplace(id, ShortcutRecord{true, id, std::nullopt}).first;
    return it->second;
}

bool ShortcutManager::GetSavedEnabled(const QString& id, bool defaultValue) const {
    const ShortcutRecord* record = FindRecord(id);
    return record ? record->Enabled : defaultValue;
}

// Keeps the table down to real overrides. With a default of true, setting false stores a record;
// setting true again drops it, unless it also carries keys.
void ShortcutManager::SetSavedEnabled(const QString& id, bool value, bool defaultValue) {
    if (value != defaultValue) {
        GetOrCreateRecord(id).Enabled = value;
        return;
    }
    auto it = records_.find(id);
    if (it == records_.end())
        return;
    // Saved keys are an override of their own, so the record has to survive with just its flag
    // changed. A saved value of 0 counts as present here too.
    if (it->second.Shortcut)
        it->second.Enabled = value;
    else
        records_.erase(it);
}

void ShortcutManager::ResetAll() {
    // Emptied before the items are reset, so that any look-up they make from now on finds no saved
    // override.
    records_.clear();
    // Release every hotkey first: resetting one item at a time would let a later item still
    // hold an earlier one's default (two swapped combinations), refusing it until a restart.
    const std::vector<ShortcutItem*> items = Items();
    for (ShortcutItem* item : items)
        if (item->isStarted)
            item->UnregisterHotKey();
    for (ShortcutItem* item : items)
        item->Reset();
}

// ---- shell

void ShortcutManager::UpdateMenuItem(ShortcutItem& item) {
    auto it = viewItems_.find(&item);
    if (it == viewItems_.end())
        return;
    // The menu entry has been deleted, so its link is dropped here, on the first update that comes
    // across it.
    if (!it->second) {
        viewItems_.erase(it);
        return;
    }
    // A disabled item, or one whose hotkey was refused, shows no keys in the menu, so the menu
    // does not promise a combination that would not work.
    const bool show = item.Enabled() && item.IsHotKeyOk();
    platform::forms::MenuEntry::SetShortcutKeyDisplayString(it->second,
                                                            show ? item.ShortcutString() : QString());
}

void ShortcutManager::ReportFailedHotKeys() {
    QStringList entries;
    std::vector<ShortcutItem*> failed;
    // Items that were not started, such as those from ImportCommands, have not tried to take a
    // hotkey and so are not reported as failures.
    for (ShortcutItem* item : Items())
        if (item->isStarted && !item->IsHotKeyOk()) {
            entries << QStringLiteral("%1: %2").arg(item->Title, item->ShortcutString());
            failed.push_back(item);
        }
    if (entries.isEmpty())
        return;
    const QStringList lines =
        QStringList{FailedFirstLine, FailedSeparatorLine} + entries + QStringList{FailedSeparatorLine};
    // The user said yes to choosing other keys for these: the editor opens on them.
    if (Messages().Confirm(lines.join(QLatin1Char('\n'))))
        OpenEditor(true, failed);
}

ShortcutEditorForm* ShortcutManager::Editor() const {
    return editor_.data();
}

void ShortcutManager::ShowEditor(bool modal) {
    OpenEditor(modal, {});
}

void ShortcutManager::OpenEditor(bool modal, const std::vector<ShortcutItem*>& reveal) {
    // A replacement opener gets only the modal flag; the items to reveal are not passed on.
    if (services_.openEditor) {
        services_.openEditor(modal);
        return;
    }
    // A visible editor is reused whatever modal says, and the call then returns without waiting
    // for it to close.
    if (editor_) {
        if (editor_->isVisible()) {
            editor_->raise();
            editor_->activateWindow();
            editor_->RevealItems(reveal);
            return;
        }
        // A modeless editor the user has closed: made anew.
        delete editor_.data();
    }
    editor_ = new ShortcutEditorForm(this);
    editor_->RevealItems(reveal);
    if (!modal) {
        editor_->show();
        return;
    }
    // Only this local guard is used once the dialog returns, not a member of the manager. If the
    // form was deleted while it was open, the guard is null and the delete does nothing.
    QPointer<ShortcutEditorForm> editor = editor_;
    editor->ShowDialog();
    delete editor.data();
}

// Empties the item lists of the root's direct children only; the categories stay. The items
// themselves remain owned by items_, so pointers to them stay valid.
void ShortcutManager::ClearCategoryItems() {
    for (const auto& child : Categories().Children)
        child->Items.clear();
    emit CategoriesChanged();
}

} // namespace shortcuts
