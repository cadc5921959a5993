#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

// Prints as the console reporter does and keeps each run's real time per iteration in
// milliseconds, by benchmark name, for the summary lines a program prints last.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                millis[run.run_name.function_name] =
                    run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                    benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    // Runs the benchmarks the command line picked, reporting here, then shuts the library down.
    void RunAndShutdown() {
        benchmark::RunSpecifiedBenchmarks(this);
        benchmark::Shutdown();
    }

    // The run's time in milliseconds, or -1 when a filter left it out.
    double Millis(const std::string& name) const {
        const auto it = millis.find(name);
        return it == millis.end() ? -1.0 : it->second;
    }

    std::map<std::string, double> millis;
};
