#include "platform/mvvm/DelegateCommand.h"

namespace platform::mvvm {

DelegateCommand::DelegateCommand(QString name, Action action, EnableTest canExecute, QObject* parent)
    : QObject(parent), UICommand(std::move(name)), action_(std::move(action)),
      canExecute_(std::move(canExecute)) {}

void DelegateCommand::Execute() {
    if (!CanExecute())
        return;
    if (action_)
        action_();
    emit Executed();
}

} // namespace platform::mvvm
