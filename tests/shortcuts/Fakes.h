#pragma once

#include "platform/forms/MessageHelper.h"
#include "platform/system/HotKeyManager.h"
#include "shortcuts/ShortcutManager.h"
#include "tests/support/RecordingMessages.h"

#include <QTemporaryDir>
#include <map>
#include <ostream>
#include <set>

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace shortcuts::test {

// Stands in for the system: holds what is registered and refuses the combinations it is told to.
class FakeHotKeys : public platform::system::HotKeyManager {
public:
    bool Enable(const QString& id, platform::forms::Keys keys, Action action) override {
        Unregister(id);
        ++enableCalls;
        if (refused.count(keys))
            return false;
        // As the real service: a combination another command holds is refused.
        for (const auto& [other, held_keys] : held)
            if (held_keys == keys)
                return false;
        held[id] = keys;
        actions[id] = std::move(action);
        return true;
    }
    void Unregister(const QString& id) override {
        held.erase(id);
        actions.erase(id);
    }

    std::set<platform::forms::Keys> refused;
    std::map<QString, platform::forms::Keys> held;
    std::map<QString, Action> actions;
    int enableCalls = 0;
};

// A manager over fakes and a shortcut file in a private folder.
struct ManagerFixture {
    QTemporaryDir dir;
    FakeHotKeys hotKeys;
    testing_support::RecordingMessages messages;
    QStringList editorOpened;

    QString Path() const { return dir.filePath(QStringLiteral("data/shortcuts.dat")); }
    // The editor is only recorded as opened, unless the manager is to open its real window.
    std::unique_ptr<ShortcutManager> Make(bool realEditor = false) {
        ShortcutServices s;
        s.hotKeys = &hotKeys;
        s.messages = &messages;
        s.filePath = Path();
        if (!realEditor)
            s.openEditor = [this](bool modal) { editorOpened << (modal ? "modal" : "modeless"); };
        return std::make_unique<ShortcutManager>(s);
    }
};

} // namespace shortcuts::test

namespace shortcuts::test {

// Records the names of an object's property notices.
struct NoticeLog {
    QStringList names;
    explicit NoticeLog(platform::mvvm::ObservableObject* o) {
        QObject::connect(o, &platform::mvvm::ObservableObject::PropertyChanged, o,
                         [this](const QString& name) { names << name; });
    }
};

} // namespace shortcuts::test
