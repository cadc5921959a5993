#pragma once

#include <functional>

namespace testing_support {

// Runs the event loop until done() holds or timeoutMs have passed; returns done()'s last answer.
// For outcomes that another process (the X server, the window manager) delivers later.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000);

} // namespace testing_support
