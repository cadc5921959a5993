// Screens: 1920x1080x24 7680x2160x24
// The region editor's frame cost: one full repaint (screenshot, shade, frame, grips, elements)
// against the repaint of one pointer move while a drag grows an 800 x 600 selection by 10 pixels.
#include "capture/editor/ScreenClipForm.h"

#include <QApplication>
#include <QImage>
#include <QList>
#include <QMouseEvent>
#include <QRegion>
#include "RecordingReporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

using capture::ScreenClipForm;

namespace {

// Collects what the editor asks to repaint instead of letting the window system do it.
class MeasuredEditor : public ScreenClipForm {
public:
    void RepaintArea(const QRect& area) override { pending += area; }
    QRegion pending;
};

void Send(QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButtons held) {
    QMouseEvent event(type, p, w.mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

struct Fixture {
    Fixture() : target(editor.size(), QImage::Format_ARGB32_Premultiplied) {
        // A busy screenshot, so that nothing is a flat fill.
        for (int y = 0; y < editor.screenImage.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(editor.screenImage.scanLine(y));
            for (int x = 0; x < editor.screenImage.width(); ++x)
                line[x] = qRgb(x * 7, y * 3, x ^ y);
        }
        Send(editor, QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton);
        Send(editor, QEvent::MouseMove, {900, 700}, Qt::LeftButton);
    }
    void Render(const QRegion& region) {
        editor.render(&target, region.boundingRect().topLeft(), region, QWidget::RenderFlags());
    }
    MeasuredEditor editor;
    QImage target;
};

// Made after the application object and destroyed before it.
std::unique_ptr<Fixture> fixture;

Fixture& Shared() {
    if (!fixture)
        fixture = std::make_unique<Fixture>();
    return *fixture;
}

void FullRepaint(benchmark::State& state) {
    Fixture& f = Shared();
    const QRegion all(f.editor.rect());
    for (auto _ : state) {
        f.Render(all);
        benchmark::DoNotOptimize(f.target.constBits());
    }
}

void PointerMoveRepaint(benchmark::State& state) {
    Fixture& f = Shared();
    bool grown = false;
    for (auto _ : state) {
        // 800 x 600 grows to 810 x 610 and back, so every iteration is the same move.
        f.editor.pending = QRegion();
        Send(f.editor, QEvent::MouseMove, grown ? QPoint(900, 700) : QPoint(910, 710), Qt::LeftButton);
        grown = !grown;
        f.Render(f.editor.pending);
        benchmark::DoNotOptimize(f.target.constBits());
    }
}

BENCHMARK(FullRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(PointerMoveRepaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const QSize size = Shared().editor.size();
    std::printf("editor %dx%d: full %.2f ms, move %.2f ms\n", size.width(), size.height(), reporter.millis["FullRepaint"],
                reporter.millis["PointerMoveRepaint"]);
    fixture.reset();
    benchmark::Shutdown();
    return 0;
}
