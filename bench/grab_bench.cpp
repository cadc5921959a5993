// Screens: 1920x1080x24 7680x2160x24
// The virtual-desktop grab against Qt's own screen grab and against a plain copy of as many bytes.
#include "platform/x11/ScreenCapture.h"

#include "RecordingReporter.h"
#include "ScreenBench.h"
#include <QApplication>
#include <QPixmap>
#include <QScreen>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

using platform::x11::ScreenCapture;

namespace {
void OurGrab(benchmark::State& state) {
    // Asked for once, outside the loop, so that the query is not part of the measured time.
    const QRect bounds = ScreenCapture::GetVirtualScreenBounds();
    for (auto _ : state) {
        QImage image = ScreenCapture::CaptureRectangle(bounds);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Counts four bytes a pixel in 64 bits. A 7680 x 2160 grab is 66,355,200 bytes, so 33
    // iterations already exceed what a 32-bit int holds.
    state.SetBytesProcessed(state.iterations() * qint64(bounds.width()) * bounds.height() * 4);
}

void QtGrab(benchmark::State& state) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect bounds = ScreenCapture::GetVirtualScreenBounds();
    for (auto _ : state) {
        // Window 0 stands for the screen as a whole. QPixmap gives no pointer to its pixels, so
        // its cache key is what keeps the result in use.
        QPixmap pixmap = screen->grabWindow(0, bounds.x(), bounds.y(), bounds.width(), bounds.height());
        benchmark::DoNotOptimize(pixmap.cacheKey());
    }
    state.SetBytesProcessed(state.iterations() * qint64(bounds.width()) * bounds.height() * 4);
}

void PlainCopy(benchmark::State& state) {
    const QRect bounds = ScreenCapture::GetVirtualScreenBounds();
    const std::size_t bytes = std::size_t(bounds.width()) * std::size_t(bounds.height()) * 4;
    // Filling both buffers touches their memory before the clock starts, so the loop does not pay
    // for the first access to each page.
    std::vector<char> from(bytes, 1), to(bytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler assume that the copied bytes are read, so it cannot drop the memcpy
        // as having no effect.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * qint64(bytes));
}
} // namespace

int main(int argc, char** argv) {
    ScreenBench::Initialize(argc, argv);
    QApplication app(argc, argv);
    if (!ScreenBench::XServerAvailable("grab benchmark"))
        return 1;
    // Real time: most of a grab's work happens in the X server, not in this process.
    benchmark::RegisterBenchmark("grab/ours", &OurGrab)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("grab/qt", &QtGrab)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("grab/memcpy", &PlainCopy)->UseRealTime()->Unit(benchmark::kMillisecond);
    RecordingReporter reporter;
    reporter.RunAndShutdown();

    const auto& s = reporter.millis;
    // Has to come before the at() calls below, which throw for a name that is not in the map. The
    // names must match the registered ones exactly.
    if (!s.count("grab/ours") || !s.count("grab/qt") || !s.count("grab/memcpy"))
        return 0; // a filter left some out: no ratio to print
    const QRect bounds = ScreenCapture::GetVirtualScreenBounds();
    std::printf("grab %dx%d: ours/memcpy %.2f, ours/qt %.3f\n", bounds.width(), bounds.height(),
                s.at("grab/ours") / s.at("grab/memcpy"), s.at("grab/ours") / s.at("grab/qt"));
    return 0;
}
