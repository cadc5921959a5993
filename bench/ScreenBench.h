#pragma once

#include "platform/app/ScreenPixels.h"
#include "platform/x11/X11Connection.h"

#include <benchmark/benchmark.h>
#include <cstdio>

// The set-up of a benchmark that reads the real screen.
namespace ScreenBench {

// Before the application is made: the library takes its options, and pixels are the screen's.
inline void Initialize(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    platform::app::UseScreenPixels();
}

// False, with a line saying so, when no X server answers.
inline bool XServerAvailable(const char* program) {
    if (platform::x11::X11Connection::Available())
        return true;
    std::fprintf(stderr, "%s: needs an X server (run it through scripts/bench.sh)\n", program);
    return false;
}

} // namespace ScreenBench
