#include "platform/mvvm/CommandViewModel.h"

namespace platform::mvvm {

DelegateCommand* CommandViewModel::CreateCommand(const QString& name, DelegateCommand::Action action,
                                                 DelegateCommand::EnableTest canExecute, CommandDispatchMode,
                                                 CommandStateUpdateMode) {
    DelegateCommand*& command = commands_[name];
    if (!command)
        command = new DelegateCommand(name, std::move(action), std::move(canExecute), this);
    return command;
}

DelegateCommand* CommandViewModel::CreateCommand(const QString& name, DelegateCommand::ParameterAction action,
                                                 DelegateCommand::EnableTest canExecute,
                                                 forms::Keys defaultShortcut) {
    DelegateCommand*& command = commands_[name];
    if (!command)
        command = new DelegateCommand(name, std::move(action), std::move(canExecute), defaultShortcut, this);
    return command;
}

} // namespace platform::mvvm
