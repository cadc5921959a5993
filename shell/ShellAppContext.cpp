#include "shell/ShellAppContext.h"

namespace shell {

ShellAppContext& ShellAppContext::Default() {
    // Never destroyed: its icon and window pointer must stay safe to read while the program ends.
    static ShellAppContext* const context = new ShellAppContext();
    return *context;
}

} // namespace shell
