/*
 * Applies changes of a command's shortcut and enabled state: each is saved in the manager's
 * records, announced, and then carried over to the system hotkey. Registration starts with the
 * first RegisterHotKey; before that, changes are only saved and shown. While an item is suspended,
 * changes are saved too, and the resume that ends the suspension registers whatever shortcut is
 * then in effect.
 */
#include "shortcuts/ShortcutItem.h"

#include "platform/forms/KeysText.h"
#include "platform/system/HotKeyManager.h"
#include "shortcuts/ShortcutManager.h"

namespace shortcuts {

using platform::forms::keys::None;

ShortcutItem::ShortcutItem(ShortcutManager* manager)
    : manager_(manager ? *manager : ShortcutManager::Default()) {}

void ShortcutItem::SetEnabled(bool value) {
    if (!SetProperty(enabled_, value, QStringLiteral("Enabled")))
        return;
    manager_.SetSavedEnabled(Id, value, DefaultEnabled);
    manager_.RaiseItemChanged();
    RefreshHotKey();
}

// Quiet because the value comes from the records, so there is nothing to save back.
void ShortcutItem::LoadEnabled() { SetEnabledQuietly(manager_.GetSavedEnabled(Id, DefaultEnabled)); }

ShortcutItem::Keys ShortcutItem::Shortcut() const {
    // A saved None is still a saved value and wins over the default.
    if (const OptionalKeys saved = manager_.GetSavedShortcut(Id, false))
        return *saved;
    return DefaultShortcut.value_or(None);
}

QString ShortcutItem::ShortcutString() const {
    const Keys keys = Shortcut();
    return keys == None ? QString() : platform::forms::KeysText::ToDisplayString(keys);
}

bool ShortcutItem::IsHotKeyOk() const {
    // An item for which no registration is expected counts as fine, so only a started, enabled
    // item with a key can report a failure.
    if (!isStarted || !enabled_ || !HasShortcut())
        return true;
    return registrationSucceeded_;
}

void ShortcutItem::Reset() {
    SetShortcut(DefaultShortcut.value_or(None));
    SetEnabled(DefaultEnabled);
}

void ShortcutItem::ApplyShortcut(Keys value) {
    // A shortcut equal to the default is not stored. The record goes, unless it still carries an
    // enabled state other than the default; then only its shortcut is emptied.
    if (value == DefaultShortcut.value_or(None)) {
        const ShortcutRecord* record = manager_.FindRecord(Id);
        if (record && record->Enabled != DefaultEnabled)
            manager_.GetOrCreateRecord(Id).Shortcut.reset();
        else
            manager_.RemoveRecord(Id);
    } else {
        // Looked up before saving, because afterwards a record exists either way. A new one must
        // take over the item's current enabled state.
        const bool existed = manager_.FindRecord(Id) != nullptr;
        manager_.SetSavedShortcut(Id, value);
        if (!existed)
            manager_.GetOrCreateRecord(Id).Enabled = enabled_;
    }
    RaisePropertyChanged(QStringLiteral("Shortcut"));
    RefreshHotKey();
}

void ShortcutItem::RefreshHotKey() {
    ReRegisterIfActive();
    manager_.UpdateMenuItem(*this);
}

void ShortcutItem::ReRegisterIfActive() {
    if (isStarted && !suspendScope_.IsActive())
        RegisterHotKey();
}

void ShortcutItem::RegisterHotKey() {
    // Taken before isStarted is set: an item not yet started counts as fine, so a refusal at the
    // very first registration is noticed as a change.
    const bool wasOk = IsHotKeyOk();
    isStarted = true;
    // Frees the old combination first; for a disabled item this is all that happens.
    UnregisterHotKey();
    if (enabled_) {
        const Keys keys = Shortcut();
        registrationSucceeded_ = keys == None || manager_.HotKeys().Enable(Id, keys, Action);
    }
    // The system may refuse a combination it took before (another program took it meanwhile),
    // with nothing else about the item changed; views learn it here.
    if (IsHotKeyOk() != wasOk)
        RaisePropertyChanged(QStringLiteral("IsHotKeyOk"));
}

void ShortcutItem::UnregisterHotKey() { manager_.HotKeys().Unregister(Id); }

void ShortcutItem::SuspendHotKey() {
    if (!isStarted || !enabled_)
        return;
    UnregisterHotKey();
    // Suspensions nest: after two calls, two resumes are needed before the key is registered
    // again.
    suspendScope_.Begin();
}

void ShortcutItem::ResumeHotKey() {
    // The depth comes down whatever the enabled state is now: an item disabled while suspended
    // would otherwise stay suspended for good and never register again.
    if (!suspendScope_.IsActive())
        return;
    suspendScope_.End();
    if (!suspendScope_.IsActive() && isStarted && enabled_)
        RegisterHotKey();
}

} // namespace shortcuts
