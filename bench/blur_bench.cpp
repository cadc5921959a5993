// The box blur against OpenCV's cv::blur (same square kernel, same BGRA bytes, in place) and
// against a naive blur that sums every pixel's window directly. The naive one runs on a
// 480 x 270 crop and its time is scaled by the ratio of pixels. The last lines give the ratio of
// our time to OpenCV's per case.
#include "capture/shapes/BitmapBlurExtensions.h"

#include <QImage>
#include <QRandomGenerator>

#include "RecordingReporter.h"

#include <benchmark/benchmark.h>

#ifdef QUORVEL_HAVE_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Size {
    int width;
    int height;
};

constexpr Size kSizes[] = {{1920, 1080}, {7680, 2160}};
// The r61/r7 lines at the end of main read these by position, so the small range has to stay
// first. Both are odd, which makes the window in NaivePass exactly as wide as the range: 7 / 2
// gives 3, and 3 + 1 + 3 is 7.
constexpr int kRanges[] = {7, 61};
constexpr Size kNaiveCrop = {480, 270};

// The fixed seed gives the same pixels on every run, so that times of different runs compare.
// Alpha is random too, which Format_ARGB32 allows: it is not premultiplied, so any 32-bit value is
// a valid pixel.
QImage RandomImage(Size size) {
    QImage image(size.width, size.height, QImage::Format_ARGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < size.width; ++x)
            line[x] = random.generate();
    }
    return image;
}

// Registration and the summary lines both build benchmark names with this, for example
// "ours/1920x1080 r7". A name put together differently would not be found, and Millis would give
// -1.
std::string Label(Size size, int range) {
    return std::to_string(size.width) + "x" + std::to_string(size.height) + " r" + std::to_string(range);
}

// One pass that sums each pixel's clipped window afresh: cost grows with the range.
void NaivePass(const QImage& in, QImage& out, int range, bool horizontal) {
    const int half = range / 2;
    const int length = horizontal ? in.width() : in.height();
    for (int y = 0; y < in.height(); ++y)
        for (int x = 0; x < in.width(); ++x) {
            const int p = horizontal ? x : y;
            // At the edges the window shrinks instead of reading outside the picture. With range 7
            // and p = 0 it runs from 0 to 3, so four pixels are summed and the division below is
            // by 4, not 7.
            const int lo = std::max(p - half, 0);
            const int hi = std::min(p + half, length - 1);
            int sum[3] = {0, 0, 0};
            for (int q = lo; q <= hi; ++q) {
                // A horizontal pass walks along row y; a vertical one stays in column x and takes
                // a new row for each q. Pixels are four bytes wide, hence the factor.
                const uchar* px = horizontal ? in.constScanLine(y) + 4 * q : in.constScanLine(q) + 4 * x;
                for (int c = 0; c < 3; ++c)
                    sum[c] += px[c];
            }
            uchar* o = out.scanLine(y) + 4 * x;
            for (int c = 0; c < 3; ++c)
                o[c] = static_cast<uchar>(sum[c] / (hi - lo + 1));
            // Alpha is not averaged: the result is opaque whatever the input held.
            o[3] = 255;
        }
}

// A square box blur splits into a row pass and a column pass, so a pixel costs about 2 x range
// reads instead of range x range: 122 instead of 3721 for 61. The passes go through scratch
// because a pass must not read pixels it has already overwritten; the second one leaves the result
// in image.
void NaiveBlur(QImage& image, QImage& scratch, int range) {
    NaivePass(image, scratch, range, true);
    NaivePass(scratch, image, range, false);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
#ifdef QUORVEL_HAVE_OPENCV
    // cv::blur may spread its work over several threads, so the thread count belongs with the
    // figures.
    std::printf("OpenCV %s, %d threads\n", CV_VERSION, cv::getNumThreads());
#endif
    for (Size size : kSizes) {
        const QImage source = RandomImage(size);
        for (int range : kRanges) {
            const std::string label = Label(size, range);
            // Registering only stores the lambda. It runs after both loops have ended, so source
            // and range are captured by value; QImage shares its pixels between copies, which
            // keeps the capture cheap.
            benchmark::RegisterBenchmark(("ours/" + label).c_str(),
                                         [source, range](benchmark::State& state) {
                                             QImage image = source;
                                             // Gives the run its own pixels before the clock
                                             // starts. Otherwise the first write would copy the
                                             // shared picture inside the timed loop.
                                             image.detach();
                                             for (auto _ : state) {
                                                 if (!capture::BitmapBlurExtensions::Blur(image, range).ok())
                                                     state.SkipWithError("blur refused the range");
                                                 benchmark::DoNotOptimize(image.constBits());
                                             }
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
#ifdef QUORVEL_HAVE_OPENCV
            benchmark::RegisterBenchmark(("opencv/" + label).c_str(),
                                         [source, range](benchmark::State& state) {
                                             QImage image = source;
                                             // The Mat works directly on the image's memory and
                                             // does not own it, so image must outlive it. The
                                             // non-const bits() separates the image from source
                                             // first, and the row length is passed because the Mat
                                             // cannot know it otherwise.
                                             cv::Mat mat(image.height(), image.width(), CV_8UC4, image.bits(),
                                                         static_cast<std::size_t>(image.bytesPerLine()));
                                             for (auto _ : state) {
                                                 cv::blur(mat, mat, cv::Size(range, range));
                                                 benchmark::DoNotOptimize(image.constBits());
                                             }
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
#endif
            benchmark::RegisterBenchmark(("naive-crop/" + label).c_str(),
                                         [source, range](benchmark::State& state) {
                                             QImage image =
                                                 source.copy(0, 0, kNaiveCrop.width, kNaiveCrop.height);
                                             // Same size and format as the crop, as NaivePass
                                             // indexes both alike. Its contents start undefined,
                                             // which does no harm: the row pass fills it before
                                             // the column pass reads it.
                                             QImage scratch(image.size(), QImage::Format_ARGB32);
                                             for (auto _ : state) {
                                                 NaiveBlur(image, scratch, range);
                                                 benchmark::DoNotOptimize(image.constBits());
                                             }
                                         })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        }
    }

    RecordingReporter reporter;
    reporter.RunAndShutdown();

    const auto time = [&](const std::string& name) { return reporter.Millis(name); };
    std::printf("\nnaive blur scaled from a %dx%d crop by the ratio of pixels:\n", kNaiveCrop.width,
                kNaiveCrop.height);
    for (Size size : kSizes)
        for (int range : kRanges) {
            const std::string label = Label(size, range);
            // The naive cost per pixel hardly depends on the picture's size, so time scales with
            // area: 1920 x 1080 holds 16 crops and 7680 x 2160 holds 128.
            const double scale =
                double(size.width) * size.height / (double(kNaiveCrop.width) * kNaiveCrop.height);
            const double naive = time("naive-crop/" + label);
            std::printf("naive %s: %.1f ms (ours %.2f ms, %.0fx faster)\n", label.c_str(), naive * scale,
                        time("ours/" + label), naive * scale / time("ours/" + label));
        }
    for (Size size : kSizes) {
        // A ratio near 1 means that the range does not matter to the cost. Summing windows
        // directly would tend towards 61 / 7, about 8.7.
        const double r7 = time("ours/" + Label(size, kRanges[0]));
        const double r61 = time("ours/" + Label(size, kRanges[1]));
        std::printf("ours %dx%d r61/r7: %.2f\n", size.width, size.height, r61 / r7);
    }
    for (Size size : kSizes)
        for (int range : kRanges) {
            const std::string label = Label(size, range);
            const double opencv = time("opencv/" + label);
            if (opencv > 0)
                std::printf("blur %dx%d r%d: ours/opencv %.2f\n", size.width, size.height, range,
                            time("ours/" + label) / opencv);
            else
                std::printf("blur %dx%d r%d: ours/opencv n/a (built without OpenCV)\n", size.width,
                            size.height, range);
        }
    return 0;
}
