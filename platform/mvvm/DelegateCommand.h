#pragma once

#include "platform/mvvm/UICommand.h"

#include <QObject>
#include <functional>

namespace platform::mvvm {

// A named command that runs an action while its enable test holds.
class DelegateCommand : public QObject, public UICommand {
    Q_OBJECT
public:
    using Action = std::function<void()>;
    using EnableTest = std::function<bool()>;

    // Without an enable test the command is always enabled.
    DelegateCommand(QString name, Action action, EnableTest canExecute = {}, QObject* parent = nullptr);

    [[nodiscard]] bool CanExecute() const { return !canExecute_ || canExecute_(); }
    // Runs the action and reports Executed; a disabled command does nothing.
    void Execute();

signals:
    void Executed();

private:
    Action action_;
    EnableTest canExecute_;
};

} // namespace platform::mvvm
