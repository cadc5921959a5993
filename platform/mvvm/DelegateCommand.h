#pragma once

#include "platform/mvvm/UICommand.h"

#include <QObject>
#include <QVariant>
#include <functional>

namespace platform::mvvm {

// A named command that runs an action while its enable test holds.
class DelegateCommand : public QObject, public UICommand {
    Q_OBJECT
public:
    using Action = std::function<void()>;
    using ParameterAction = std::function<void(const QVariant&)>;
    using EnableTest = std::function<bool()>;

    // Without an enable test the command is always enabled.
    DelegateCommand(QString name, Action action, EnableTest canExecute = {}, QObject* parent = nullptr);
    // An action that takes the command parameter (the bound component's Tag).
    DelegateCommand(QString name, ParameterAction action, EnableTest canExecute,
                    forms::Keys defaultShortcut = forms::keys::None, QObject* parent = nullptr);

    [[nodiscard]] bool CanExecute() const override { return !canExecute_ || canExecute_(); }
    // Runs the action and reports Executed; a disabled command does nothing.
    void Execute() { Execute(QVariant()); }
    void Execute(const QVariant& parameter) override;

    // Tells bound components that the enable test may answer differently now, for state the
    // view model does not announce as a property change.
    void RaiseCanExecuteChanged() { emit CanExecuteChanged(); }

signals:
    void Executed();
    void CanExecuteChanged();

private:
    ParameterAction action_;
    EnableTest canExecute_;
};

} // namespace platform::mvvm
