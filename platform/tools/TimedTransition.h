#pragma once

namespace platform::tools {

// A transition that reaches its end value after a fixed time, with an even pace.
struct TimedTransition {
    int durationMs = 200;
};

} // namespace platform::tools
