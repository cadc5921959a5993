#pragma once

#include "platform/Status.h"
#include "platform/forms/Keys.h"
#include "shortcuts/Category.h"
#include "shortcuts/ShortcutColumn.h"
#include "shortcuts/ShortcutItem.h"
#include "shortcuts/ShortcutRecord.h"

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;

namespace platform::forms {
class MessageHelper;
}
namespace platform::mvvm {
class CommandManager;
class UICommand;
} // namespace platform::mvvm
namespace platform::system {
class HotKeyManager;
}

namespace shortcuts {

class ShortcutEditorForm;

// What the manager asks of the outside; the defaults are the real ones, tests give their own.
struct ShortcutServices {
    platform::system::HotKeyManager* hotKeys = nullptr; // null: HotKeyManager::Default()
    platform::forms::MessageHelper* messages = nullptr; // null: MessageHelper::Default()
    QString filePath;                                   // empty: the per-user data file
    // How ShowEditor opens the shortcut editor window; empty: a ShortcutEditorForm.
    std::function<void(bool modal)> openEditor;
};

// The process-wide registry of commands that can carry a system-wide hotkey: the user's saved
// overrides, the category tree of items, the links from items to their menu entries.
class ShortcutManager : public QObject {
    Q_OBJECT
public:
    using Keys = platform::forms::Keys;
    using OptionalKeys = platform::forms::OptionalKeys;
    using Action = std::function<void()>;

    // Made on first access, with the real services; never destroyed (nothing is released at exit).
    static ShortcutManager& Default();

    explicit ShortcutManager(ShortcutServices services = {});
    ~ShortcutManager() override;

    // Loads the shortcut file and installs the command shortcut provider, once.
    void EnsureInitialized();

    // The shortcut file.
    QString FilePath() const;
    // Reads the file into the records; a failure is reported once, queued, after the records
    // read before it are kept.
    void Load();
    // Writes every record, whole or not at all; creates the folder.
    [[nodiscard]] platform::Status Save() const;

    ShortcutItem* Register(const QString& id, OptionalKeys keys, Action action, const QString& title,
                           const QString& description, const QIcon& image, const QStringList& categoryPath,
                           bool defaultEnabled);
    ShortcutItem* Register(const QString& id, OptionalKeys keys, Action action, const QString& title,
                           const QString& description, const QIcon& image, const QString& category,
                           bool defaultEnabled);
    // Registers a menu entry as a command whose hotkey triggers it, or, for an entry with a
    // submenu, each entry of the submenu with the menu path as its category.
    void RegisterMenuItem(QAction* entry, OptionalKeys keys, const QString& category, bool enabledByDefault,
                          bool useMenuPath);
    // Items, not started, for commands bound to actions (the stand-in for ribbon items).
    void ImportCommands(const platform::mvvm::CommandManager& commands, const QString& category);

    Category& Categories();
    std::vector<Category*> AllCategories();
    std::vector<ShortcutItem*> Items();
    ShortcutItem* FindItem(const QString& id);
    QString GetShortcutText(const QString& id);

    const std::vector<ShortcutColumn>& Columns() const { return columns_; }
    QString FormatItem(const ShortcutItem& item) const;
    // One column's text, or all columns when column is null; never an empty text.
    void CopyToClipboard(const ShortcutItem* item, const ShortcutColumn* column) const;

    OptionalKeys GetCommandShortcut(const platform::mvvm::UICommand& command) const;

    // The record table.
    const std::map<QString, ShortcutRecord>& Records() const { return records_; }
    const ShortcutRecord* FindRecord(const QString& id) const;
    OptionalKeys GetSavedShortcut(const QString& id, bool honourEnabled) const;
    void SetSavedShortcut(const QString& id, Keys keys);
    void RemoveRecord(const QString& id);
    ShortcutRecord& GetOrCreateRecord(const QString& id);
    bool GetSavedEnabled(const QString& id, bool defaultValue) const;
    void SetSavedEnabled(const QString& id, bool value, bool defaultValue);
    void ResetAll();

    void UpdateMenuItem(ShortcutItem& item);
    void ReportFailedHotKeys();
    // Opens the shortcut editor window, or brings the open one to the front. Modal: returns when
    // it has closed, and it is released.
    void ShowEditor(bool modal);
    // The editor window the manager holds; null when none.
    ShortcutEditorForm* Editor() const;

    void Scan() { RaiseScanning(); }
    void ClearCategoryItems();
    Category* CurrentCategory() const { return currentCategory_; }
    void SetCurrentCategory(Category* category) { currentCategory_ = category; }

    void RaiseItemChanged() { OnItemChanged(); }

    platform::system::HotKeyManager& HotKeys() const;
    // Where the manager's and its editor's errors and questions go.
    platform::forms::MessageHelper& Messages() const;

signals:
    void ItemChanged();
    void Scanning();
    // Items or categories were added to the tree, or items taken from it.
    void CategoriesChanged();

protected:
    virtual void OnItemChanged() { emit ItemChanged(); }
    virtual void OnScanning() { emit Scanning(); }
    void RaiseScanning() { OnScanning(); }

private:
    Category& CategoryOf(const QStringList& path);
    // ShowEditor with these items' rows shown (their categories expanded), the first selected.
    void OpenEditor(bool modal, const std::vector<ShortcutItem*>& reveal);
    void ReportLoadFailure();

    static constexpr QChar TitleMarker = QLatin1Char('&');

    ShortcutServices services_;
    bool initialized_ = false;
    bool loadFailureReported_ = false;
    std::unique_ptr<Category> rootCategory_;
    std::vector<ShortcutColumn> columns_;
    std::map<QString, ShortcutRecord> records_;
    std::map<const ShortcutItem*, QPointer<QAction>> viewItems_;
    std::vector<std::unique_ptr<ShortcutItem>> items_;
    Category* currentCategory_ = nullptr;
    QPointer<ShortcutEditorForm> editor_;
};

} // namespace shortcuts
