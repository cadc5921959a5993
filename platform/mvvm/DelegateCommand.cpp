#include "platform/mvvm/DelegateCommand.h"

namespace platform::mvvm {

DelegateCommand::DelegateCommand(QString name, Action action, EnableTest canExecute, QObject* parent)
    : QObject(parent), UICommand(std::move(name)), canExecute_(std::move(canExecute)) {
    if (action)
        action_ = [run = std::move(action)](const QVariant&) { run(); };
}

DelegateCommand::DelegateCommand(QString name, ParameterAction action, EnableTest canExecute,
                                 forms::Keys defaultShortcut, QObject* parent)
    : QObject(parent), UICommand(std::move(name), defaultShortcut), action_(std::move(action)),
      canExecute_(std::move(canExecute)) {}

void DelegateCommand::Execute(const QVariant& parameter) {
    if (!CanExecute())
        return;
    if (action_)
        action_(parameter);
    emit Executed();
}

} // namespace platform::mvvm
