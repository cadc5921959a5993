#pragma once

#include "platform/app/AppContextCommon.h"

namespace shell {

// The shell's application context: every shell window takes its icon from here, and the main
// window registers itself here.
class ShellAppContext final : public platform::app::AppContextCommon {
public:
    // Made on first use; lives until the program ends.
    static ShellAppContext& Default();

private:
    ShellAppContext() = default;
};

} // namespace shell
