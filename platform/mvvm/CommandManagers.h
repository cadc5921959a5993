#pragma once

#include <vector>

namespace platform::mvvm {

class CommandManager;

// Every live CommandManager of the process (UI thread only), so that a change of the user's
// shortcuts reaches every open window.
class CommandManagers {
public:
    static const std::vector<CommandManager*>& Instances();
    // Refresh on every live manager.
    static void RefreshAll();

private:
    friend class CommandManager;
    static void Add(CommandManager* manager);
    static void Remove(CommandManager* manager);
    static std::vector<CommandManager*>& List();
};

} // namespace platform::mvvm
