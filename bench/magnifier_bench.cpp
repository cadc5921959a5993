// One magnifier refresh (keep on top, follow, grab, pointer image, colour, scale, paint) at the
// default window and zoom, and as a full-width strip.
#include "magnifier/MagnifierForm.h"
#include "magnifier/Settings.h"
#include "platform/forms/TrayIconRecorder.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>

#include "RecordingReporter.h"
#include "ScreenBench.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using magnifier::MagnifierForm;

namespace {

// The benchmark function receives just its state and two strings, so main hands it the folder
// through this pointer. It refers to a local of main that outlives the runs.
QTemporaryDir* settingsDir = nullptr;

void Tick(benchmark::State& state, const char* sizeEntry, const char* colourEntry) {
    // The form gets a plain pointer to these settings, so they must outlive it. That is why the
    // form is deleted by hand at the end, before this unique_ptr goes out of scope.
    auto settings =
        std::make_unique<magnifier::Settings>(settingsDir->filePath(QStringLiteral("magnifier.ini")));
    MagnifierForm::Services services;
    services.tray = std::make_unique<platform::forms::TrayIconRecorder>();
    services.settings = settings.get();
    auto* form = new MagnifierForm(std::move(services));
    form->show();
    // The entries are found by object name, and findChild gives null when nothing matches, so the
    // strings registered in main must be exact.
    form->NotifyMenu()->findChild<QAction*>(QLatin1String(sizeEntry))->trigger();
    form->NotifyMenu()->findChild<QAction*>(QLatin1String(colourEntry))->trigger();
    // Handles events still waiting after the window was shown and the entries triggered, so that
    // they do not fall into the timed loop.
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form->Tick();
        benchmark::DoNotOptimize(form->Frame().constBits());
    }
    state.counters["pixels"] = form->width() * form->height();
    delete form;
}

} // namespace

int main(int argc, char** argv) {
    ScreenBench::Initialize(argc, argv);
    QApplication app(argc, argv);
    if (!ScreenBench::XServerAvailable("magnifier benchmark"))
        return 1;
    QTemporaryDir dir;
    settingsDir = &dir;
    // Real time: the grab and the paint are mostly the X server's work.
    benchmark::RegisterBenchmark("magnifier/default", &Tick, "itmSizeDefault", "itmNormal")
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("magnifier/default_grayscale", &Tick, "itmSizeDefault", "itmGrayscale")
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("magnifier/strip", &Tick, "itmSizeHorizontal", "itmNormal")
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    RecordingReporter reporter;
    reporter.RunAndShutdown();
    const double tick = reporter.Millis("magnifier/default");
    const double strip = reporter.Millis("magnifier/strip");
    if (tick < 0 || strip < 0)
        return 0; // a filter left one out
    // The reporter keeps milliseconds whatever unit a benchmark prints in, so 0.25 becomes 250 us
    // here.
    std::printf("magnifier default: %.0f us/tick, strip: %.0f us/tick\n", tick * 1000, strip * 1000);
    return 0;
}
