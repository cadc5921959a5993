#pragma once

#include "platform/mvvm/UICommand.h"

#include <vector>

namespace platform::mvvm {

// The commands a form binds to its menu entries and buttons.
class CommandManager {
public:
    void SetCommand(QObject* component, CommandBase* command) { bindings_.push_back({component, command}); }
    const std::vector<CommandBinding>& Bindings() const { return bindings_; }

private:
    std::vector<CommandBinding> bindings_;
};

} // namespace platform::mvvm
