// Window-tree build for the region editor: 200 top-level windows with 5 children each, timed from
// the start of the enumeration to the publication on the UI thread.
#include "capture/editor/WindowTree.h"
#include "platform/x11/WindowManager.h"
#include "tests/support/X11TestClient.h"

#include <QApplication>
#include <QEventLoop>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kTopLevels = 200;
constexpr int kChildren = 5;

std::vector<double>& TreeTimes() {
    static std::vector<double> times;
    return times;
}

void BM_WindowTreePublished(benchmark::State& state) {
    for (auto _ : state) {
        QObject context;
        QEventLoop loop;
        std::size_t count = 0;
        const auto start = std::chrono::steady_clock::now();
        capture::WindowTree::BeginEnumerateWindows(&context, [&](capture::WindowNode::List nodes) {
            count = nodes.size();
            loop.quit();
        });
        loop.exec();
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count() / 1000.0);
        TreeTimes().push_back(elapsed.count());
        if (count < static_cast<std::size_t>(kTopLevels)) {
            state.SkipWithError("not every test window was in the tree");
            break;
        }
    }
}
BENCHMARK(BM_WindowTreePublished)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_WindowListSnapshot(benchmark::State& state) {
    for (auto _ : state) {
        auto windows = platform::x11::WindowManager::Default().GetTopLevelWindows();
        benchmark::DoNotOptimize(windows);
    }
}
BENCHMARK(BM_WindowListSnapshot)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    testing_support::X11TestClient client;
    if (!client.Ok()) {
        std::fprintf(stderr, "wintree bench: no X display\n");
        return 1;
    }
    std::vector<std::uint32_t> windows;
    for (int i = 0; i < kTopLevels; ++i) {
        // A 20 x 10 grid of overlapping windows over a 1920 x 1080 screen.
        const QRect bounds((i % 20) * 90, (i / 20) * 100, 160, 120);
        const std::uint32_t w = client.CreateTopLevel(bounds);
        for (int c = 0; c < kChildren; ++c)
            client.CreateChild(w, QRect(5 + c * 30, 20, 25, 60));
        client.Map(w);
        windows.push_back(w);
    }
    if (!client.WaitManaged(windows)) {
        std::fprintf(stderr, "wintree bench: the test windows were not mapped\n");
        return 1;
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::vector<double> times = TreeTimes();
    if (times.empty())
        return 1;
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    std::printf("tree %dx%d: %.2f ms\n", kTopLevels, kChildren, times[times.size() / 2]);
    return 0;
}
