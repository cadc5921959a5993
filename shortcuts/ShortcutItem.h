#pragma once

#include "platform/forms/Keys.h"
#include "platform/mvvm/ObservableObject.h"
#include "platform/system/UpdateScope.h"

#include <QIcon>
#include <QString>
#include <functional>

namespace shortcuts {

class ShortcutManager;

// One command that can carry a system-wide hotkey. The effective shortcut and the saved enabled
// state live in the manager's records, so that the shortcut file and every view agree; the item
// owns the registration of its own hotkey and its suspension while a key is being chosen.
class ShortcutItem : public platform::mvvm::ObservableObject {
    Q_OBJECT
public:
    using Keys = platform::forms::Keys;
    using OptionalKeys = platform::forms::OptionalKeys;

    // Reads and writes the records of the manager, which outlives it; Default() when null.
    explicit ShortcutItem(ShortcutManager* manager = nullptr);

    QString Title;
    QString Id;
    QString Description;
    OptionalKeys DefaultShortcut;
    bool DefaultEnabled = true;
    QIcon Image;
    // Set by the first RegisterHotKey and never cleared; the hotkey rules apply only once set.
    bool isStarted = false;
    std::function<void()> Action;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Checked() const { return Enabled(); }
    void SetChecked(bool value) { SetEnabled(value); }
    // The field alone: no record, no notice, no hotkey change.
    void SetEnabledQuietly(bool value) { enabled_ = value; }
    void LoadEnabled();

    // Saved shortcut, else the default, else None; the enabled state does not change it.
    Keys Shortcut() const;
    void SetShortcut(Keys value) { ApplyShortcut(value); }
    bool HasShortcut() const { return Shortcut() != platform::forms::keys::None; }
    QString ShortcutString() const;
    QString Name() const { return Title; }
    bool IsHotKeyOk() const;

    // Saves an explicit "no key", which hides a default.
    void ClearShortcut() { SetShortcut(platform::forms::keys::None); }
    void Reset();

    void RegisterHotKey();
    void UnregisterHotKey();
    void SuspendHotKey();
    void ResumeHotKey();

    bool IsSuspended() const { return suspendScope_.IsActive(); }

private:
    void ApplyShortcut(Keys value);
    void RefreshHotKey();
    void ReRegisterIfActive();

    ShortcutManager& manager_;
    bool enabled_ = true;
    platform::system::UpdateScope suspendScope_;
    bool registrationSucceeded_ = false;
};

} // namespace shortcuts
