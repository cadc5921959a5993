#pragma once

#include "platform/mvvm/DelegateCommand.h"
#include "platform/mvvm/ViewModelBase.h"

#include <QHash>

namespace platform::mvvm {

// How a command runs and how its state is kept; only the immediate, automatic forms exist.
enum class CommandDispatchMode { Immediate = 0 };
enum class CommandStateUpdateMode { Automatic = 0 };

// A view model that makes its commands on first request: a command property is written as
// `return CreateCommand("Stop", ...)`, and every later call gives the same command.
class CommandViewModel : public ViewModelBase {
    Q_OBJECT
public:
    using ViewModelBase::ViewModelBase;

protected:
    // The command of that name, made with these arguments on the first call; later calls return
    // it as it is. The name identifies the command, also for its shortcut. No test: always enabled.
    DelegateCommand* CreateCommand(const QString& name, DelegateCommand::Action action,
                                   DelegateCommand::EnableTest canExecute = {},
                                   CommandDispatchMode dispatch = CommandDispatchMode::Immediate,
                                   CommandStateUpdateMode stateUpdate = CommandStateUpdateMode::Automatic);
    DelegateCommand* CreateCommand(const QString& name, DelegateCommand::ParameterAction action,
                                   DelegateCommand::EnableTest canExecute,
                                   forms::Keys defaultShortcut = forms::keys::None);

private:
    QHash<QString, DelegateCommand*> commands_;
};

} // namespace platform::mvvm
