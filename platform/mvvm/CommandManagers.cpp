#include "platform/mvvm/CommandManagers.h"

#include "platform/mvvm/CommandManager.h"

#include <algorithm>

namespace platform::mvvm {

std::vector<CommandManager*>& CommandManagers::List() {
    static std::vector<CommandManager*> managers;
    return managers;
}

const std::vector<CommandManager*>& CommandManagers::Instances() {
    return List();
}

void CommandManagers::RefreshAll() {
    // A refresh may open or close nothing, but iterate a copy in case a handler does.
    const std::vector<CommandManager*> managers = List();
    for (CommandManager* manager : managers)
        if (std::find(List().begin(), List().end(), manager) != List().end())
            manager->Refresh();
}

void CommandManagers::Add(CommandManager* manager) {
    List().push_back(manager);
}

void CommandManagers::Remove(CommandManager* manager) {
    auto& list = List();
    list.erase(std::remove(list.begin(), list.end(), manager), list.end());
}

} // namespace platform::mvvm
