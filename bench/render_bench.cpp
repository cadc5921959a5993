// The region editor's result: RenderResult of a 1920 x 1080 selection with 20 shapes on a
// 7680 x 2160 desktop, and the PNG encoding of that result as a save writes it ("render 1080p").
// Then the same desktop-like opaque picture at 1920 x 1080 and 7680 x 2160 encoded by the
// product's PNG writer and by Qt's QImageWriter at its default settings ("png SIZE").
#include "capture/editor/ResultRenderer.h"
#include "capture/shapes/ArrowShape.h"
#include "capture/shapes/BlurShape.h"
#include "capture/shapes/CurveShape.h"
#include "capture/shapes/EllipseShape.h"
#include "capture/shapes/HighlightShape.h"
#include "capture/shapes/RectangleShape.h"
#include "capture/shapes/ShapeHistory.h"
#include "capture/shapes/TextShape.h"
#include "platform/drawing/PngWriter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QRandomGenerator>

#include "RecordingReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr QSize kDesktop(7680, 2160);
// Centred on the desktop: (7680 - 1920) / 2 is 2880 and (2160 - 1080) / 2 is 540.
const QRect kSelection(2880, 540, 1920, 1080);

// Something like a desktop: a gradient, flat windows and lines of small glyph-like marks, so that
// the PNG encoder meets the mix of flat areas and detail it meets in real screenshots. As many
// windows for the area as 24 on the widest desktop.
QImage SyntheticScreenshot(QSize size = kDesktop) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0, QColor(30, 60, 110));
    background.setColorAt(1, QColor(10, 20, 40));
    painter.fillRect(image.rect(), background);
    // A fixed seed repeats the picture from run to run, so that times and PNG sizes stay
    // comparable.
    QRandomGenerator random(11);
    // At 1920 x 1080, an eighth of the desktop's area, the share would be 3 windows; the lower
    // limit makes it 4.
    const int windows = std::max(
        4, int(std::lround(24.0 * size.width() * size.height() / (kDesktop.width() * kDesktop.height()))));
    for (int window = 0; window < windows; ++window) {
        // bounded() needs a limit above zero, hence the max for small pictures. At 1920 x 1080 the
        // left edge is at most 719 and the width at most 1199, so a window ends within the
        // picture.
        const QRect frame(random.bounded(std::max(1, size.width() - 1200)),
                          random.bounded(std::max(1, size.height() - 800)), 600 + random.bounded(600),
                          400 + random.bounded(400));
        painter.fillRect(frame, QColor(235, 235, 235));
        // Moves the bottom edge up until 30 rows are left as a title bar: a height of 500 gives an
        // adjustment of -470.
        painter.fillRect(frame.adjusted(0, 0, 0, -frame.height() + 30), QColor(60, 90, 160));
        // Text lines start 14 pixels below the title bar. About one mark in five is left out,
        // which breaks the rows up as spaces between words do.
        for (int y = frame.top() + 44; y < frame.bottom() - 12; y += 18)
            for (int x = frame.left() + 10; x < frame.right() - 10; x += 7)
                if (random.bounded(5) != 0)
                    painter.fillRect(x, y, 5, 9, QColor::fromRgb(random.bounded(80), random.bounded(80), 90));
    }
    return image;
}

// Passes 19 shapes to the history, or 18 if the blur cannot be captured. Positions are in desktop
// coordinates, so each is offset by the selection's corner o.
void AddShapes(capture::ShapeHistory& history, const QImage& screenshot) {
    const QPoint o = kSelection.topLeft();
    for (int i = 0; i < 4; ++i) {
        auto rectangle = std::make_unique<capture::RectangleShape>();
        rectangle->Setup(QRect(o + QPoint(100 + 400 * i, 80), QSize(300, 200)), Qt::red, 3);
        history.Add(std::move(rectangle));
        auto ellipse = std::make_unique<capture::EllipseShape>();
        ellipse->Setup(QRect(o + QPoint(120 + 400 * i, 350), QSize(260, 180)), Qt::blue, 4);
        history.Add(std::move(ellipse));
        auto arrow = std::make_unique<capture::ArrowShape>();
        const QPoint from = o + QPoint(60 + 450 * i, 1000), to = o + QPoint(300 + 450 * i, 620);
        // The arrow points upwards, from y 1000 to y 620, so the rectangle between its ends would
        // have a negative height without normalized(). The direction survives in Points, which
        // keeps the ends in order.
        arrow->Setup(QRect(from, to).normalized(), QColor(255, 128, 0), 5);
        arrow->Points = {from, to};
        history.Add(std::move(arrow));
    }
    // Freehand loops drawn around things, with a point every few pixels as the mouse gives them.
    for (int i = 0; i < 3; ++i) {
        auto curve = std::make_unique<capture::CurveShape>();
        const QPoint centre = o + QPoint(300 + 600 * i, 760);
        curve->Setup(QRect(centre, QSize(1, 1)), Qt::magenta, 3);
        // Both 0 and 190 are included, so the 191st point falls on the first and closes the loop.
        // The outline is roughly 860 pixels long, which puts the points about 4.5 pixels apart.
        for (int k = 0; k <= 190; ++k) {
            const double angle = k * 2 * M_PI / 190;
            curve->Points.push_back(centre + QPoint(int(std::lround(160 * std::cos(angle))),
                                                    int(std::lround(110 * std::sin(angle)))));
        }
        history.Add(std::move(curve));
    }
    auto blur = std::make_unique<capture::BlurShape>();
    blur->SetPenWidth(2);
    // The shape takes its pixels from the screenshot here. If that fails it is not added, and the
    // unique_ptr frees it.
    if (blur->CaptureBlur(screenshot, QRect(o + QPoint(1500, 100), QSize(400, 300))))
        history.Add(std::move(blur));
    auto highlight = std::make_unique<capture::HighlightShape>();
    highlight->CaptureHighlight(screenshot, QRect(o + QPoint(900, 900), QSize(600, 40)));
    history.Add(std::move(highlight));
    auto text = std::make_unique<capture::TextShape>();
    text->Setup(QRect(o + QPoint(1200, 500), QSize(600, 120)), Qt::darkGreen, 2);
    QFont font;
    font.setPixelSize(28);
    text->TextInfo = capture::TextShapeInfo(QStringLiteral("Release notes: check this area before Friday"),
                                            font, text->Bounds);
    text->TextInfo.SetCommitted(true);
    history.Add(std::move(text));
    auto offEdge = std::make_unique<capture::RectangleShape>();
    // Begins 200 pixels above and to the left of the selection, so only its lower right 600 x 300
    // pixels fall inside. This brings a shape cut by the selection's edge into the measurement.
    offEdge->Setup(QRect(o - QPoint(200, 200), QSize(800, 500)), Qt::yellow, 8);
    history.Add(std::move(offEdge));
}

// The plain form: the whole desktop painted, then the selection copied out of it.
QImage RenderThroughDesktop(const QImage& screenshot, const capture::ShapeHistory& history) {
    // Takes 66,355,200 bytes for the desktop against 8,294,400 for the selection. Clearing and
    // painting eight times the area is the cost this form is there to show.
    QImage full(kDesktop, QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    {
        // The block ends this painter before full is read as a source below.
        QPainter painter(&full);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.drawImage(QPoint(0, 0), screenshot);
        history.PaintAll(painter);
    }
    QImage result(kSelection.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawImage(QPoint(0, 0), full, kSelection);
    return result;
}

// As a save writes it.
QByteArray EncodePng(const QImage& image) {
    // Encodes into memory, so no disk time is measured. A failed write gives an empty array, which
    // shows up as 0 bytes in the printed sizes.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!platform::drawing::PngWriter::Write(image, buffer))
        return {};
    return bytes;
}

QByteArray EncodeWithQt(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name to derive it from.
    QImageWriter writer(&buffer, "png");
    writer.write(image);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    // Fonts need the application object; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen in this constructor, so the variable above must be set before
    // it.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    const QImage screenshot = SyntheticScreenshot();
    capture::ShapeHistory history;
    AddShapes(history, screenshot);
    std::printf("%d shapes\n", history.Count());
    // Rendered once, outside any timing; the "png" benchmark encodes this same picture, so its
    // time holds no rendering.
    const QImage result = capture::ResultRenderer::RenderResult(screenshot, kDesktop, kSelection,
                                                                capture::CaptureShapes::Rectangle, history);
    std::printf("png of the result: %lld bytes\n", static_cast<long long>(EncodePng(result).size()));

    // The lambda copies shape because the loop variable is gone by the time the benchmark runs.
    // The other names are captured by reference and are locals of main that live until the run is
    // over.
    for (const auto& [name, shape] : {std::pair{"render/rectangle", capture::CaptureShapes::Rectangle},
                                      std::pair{"render/ellipse", capture::CaptureShapes::Ellipse}})
        benchmark::RegisterBenchmark(name,
                                     [&, shape = shape](benchmark::State& state) {
                                         for (auto _ : state) {
                                             QImage image = capture::ResultRenderer::RenderResult(
                                                 screenshot, kDesktop, kSelection, shape, history);
                                             benchmark::DoNotOptimize(image.constBits());
                                         }
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    benchmark::RegisterBenchmark("render/whole-desktop",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) {
                                         QImage image = RenderThroughDesktop(screenshot, history);
                                         benchmark::DoNotOptimize(image.constBits());
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("png",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) {
                                         QByteArray bytes = EncodePng(result);
                                         benchmark::DoNotOptimize(bytes.constData());
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    // The same picture at both sizes, each encoded both ways.
    const QSize sizes[] = {QSize(1920, 1080), kDesktop};
    // The benchmarks look their picture up here while they run, so the map must stay alive and
    // unchanged in its keys until then.
    std::map<std::string, QImage> pictures;
    std::map<std::string, qint64> bytes;
    for (const QSize& size : sizes) {
        const std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height());
        pictures[name] = SyntheticScreenshot(size);
        // Both encoders have the same signature, so the two pairs have one type, as a braced list
        // in a range-for requires.
        for (const auto& [way, encode] : {std::pair{"product", &EncodePng}, std::pair{"qt", &EncodeWithQt}}) {
            // The variable has the same name as the library's namespace. Before :: only namespaces
            // and types are considered, so benchmark::RegisterBenchmark still reaches the library.
            const std::string benchmark = "png/" + std::string(way) + "/" + name;
            // Encoded once outside the timing, just for the size. Time and size share the
            // benchmark's name as their key, so the last lines find both with one string.
            bytes[benchmark] = encode(pictures[name]).size();
            benchmark::RegisterBenchmark(benchmark.c_str(),
                                         [&, name, encode = encode](benchmark::State& state) {
                                             for (auto _ : state) {
                                                 QByteArray png = encode(pictures[name]);
                                                 benchmark::DoNotOptimize(png.constData());
                                             }
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }

    RecordingReporter reporter;
    // Nothing registered above has been timed until this call. The reporter keeps its figures
    // after the library has shut down, and the lines below read them.
    reporter.RunAndShutdown();

    // A benchmark that a filter left out is printed as -1 in the lines below.
    const auto time = [&](const std::string& name) { return reporter.Millis(name); };
    std::printf("render 1080p ellipse: %.2f ms, through a whole-desktop bitmap: %.2f ms\n",
                time("render/ellipse"), time("render/whole-desktop"));
    std::printf("render 1080p: %.2f ms, png 1080p: %.2f ms\n", time("render/rectangle"), time("png"));
    for (const QSize& size : sizes) {
        // Must be put together exactly as at registration, since it is part of the keys for both
        // time and size.
        const std::string name = std::to_string(size.width()) + "x" + std::to_string(size.height());
        std::printf("png %s: %.1f ms, %lld bytes; qt writer %.1f ms, %lld bytes\n", name.c_str(),
                    time("png/product/" + name), static_cast<long long>(bytes["png/product/" + name]),
                    time("png/qt/" + name), static_cast<long long>(bytes["png/qt/" + name]));
    }
    return 0;
}
