#pragma once

#include "platform/forms/Keys.h"

#include <QString>
#include <QVariant>
#include <functional>

class QObject;

namespace platform::mvvm {

// Something a button or menu entry can run. The plain base is always enabled and does nothing.
class CommandBase {
public:
    virtual ~CommandBase() = default;

    [[nodiscard]] virtual bool CanExecute() const { return true; }
    // Runs with the parameter the bound component carries (its Tag); empty when none.
    virtual void Execute(const QVariant& parameter) { (void)parameter; }
};

// A named command that may carry a keyboard shortcut. The user's shortcut comes from one
// process-wide resolver, installed by whoever keeps the user's shortcuts.
class UICommand : public CommandBase {
public:
    using Resolver = std::function<forms::OptionalKeys(const UICommand&)>;

    explicit UICommand(QString name, forms::Keys defaultShortcut = forms::keys::None)
        : name_(std::move(name)), defaultShortcut_(defaultShortcut) {}

    const QString& Name() const { return name_; }
    forms::Keys GetDefaultShortcut() const { return defaultShortcut_; }

    // The installed resolver's answer; absent when none is installed.
    forms::OptionalKeys UserShortcut() const;
    // The user's combination where there is one, else the default; None for no key.
    forms::Keys EffectiveShortcut() const { return UserShortcut().value_or(defaultShortcut_); }

    // owner identifies the installer, so that only it can take the resolver away again.
    static void InstallShortcutResolver(Resolver resolver, const void* owner);
    static void RemoveShortcutResolver(const void* owner);
    static bool HasShortcutResolver();

private:
    QString name_;
    forms::Keys defaultShortcut_;
};

// One component (a menu entry or button) bound to a command.
struct CommandBinding {
    QObject* component = nullptr;
    CommandBase* command = nullptr;
};

} // namespace platform::mvvm
