// Webcam frames to displayable images at 1280x720: packed YUYV converted, and Motion-JPEG
// decoded (with the standard Huffman tables put in, as most cameras need).
#include "RecordingReporter.h"
#include "platform/video/FrameConverter.h"
#include "tests/support/MjpegFrame.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

using platform::video::FrameConverter;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Something like a room: gradients, edges and a little sensor noise, so the JPEG is no easier
// to decode than a camera's.
QImage Scene() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, kWidth, kHeight);
    sky.setColorAt(0, QColor(200, 180, 150));
    sky.setColorAt(1, QColor(40, 60, 90));
    painter.fillRect(image.rect(), sky);
    for (int i = 0; i < 40; ++i)
        painter.fillRect(QRect((i * 97) % kWidth, (i * 53) % kHeight, 120, 80),
                         QColor::fromHsv(i * 9 % 360, 120, 200));
    painter.end();
    QRandomGenerator random(7);
    for (int y = 0; y < kHeight; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const int n = int(random.bounded(9)) - 4;
            row[x] = qRgb(std::clamp(qRed(row[x]) + n, 0, 255), std::clamp(qGreen(row[x]) + n, 0, 255),
                          std::clamp(qBlue(row[x]) + n, 0, 255));
        }
    }
    return image;
}

std::vector<std::uint8_t> Yuyv(const QImage& scene) {
    std::vector<std::uint8_t> bytes(std::size_t(kWidth) * kHeight * 2);
    std::size_t at = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; x += 2) {
            const QRgb a = scene.pixel(x, y);
            const QRgb b = scene.pixel(x + 1, y);
            auto luma = [](QRgb c) {
                return std::uint8_t(16 + (66 * qRed(c) + 129 * qGreen(c) + 25 * qBlue(c)) / 256);
            };
            bytes[at++] = luma(a);
            bytes[at++] = std::uint8_t(128 + (-38 * qRed(a) - 74 * qGreen(a) + 112 * qBlue(a)) / 256);
            bytes[at++] = luma(b);
            bytes[at++] = std::uint8_t(128 + (112 * qRed(a) - 94 * qGreen(a) - 18 * qBlue(a)) / 256);
        }
    return bytes;
}

// A camera's MJPEG frame: no Huffman tables of its own.
std::vector<std::uint8_t> Mjpeg(const QImage& scene) {
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    scene.save(&buffer, "JPEG", 85);
    const QByteArray bare = testing_support::WithoutHuffmanTables(jpeg);
    return {bare.begin(), bare.end()};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const QImage scene = Scene();
    const std::vector<std::uint8_t> yuyv = Yuyv(scene);
    const std::vector<std::uint8_t> mjpeg = Mjpeg(scene);

    benchmark::RegisterBenchmark("yuyv",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) {
                                         QImage image = FrameConverter::YuyvToImage(
                                             yuyv.data(), yuyv.size(), kWidth, kHeight, kWidth * 2);
                                         benchmark::DoNotOptimize(image.constBits());
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("mjpeg",
                                 [&](benchmark::State& state) {
                                     for (auto _ : state) {
                                         QImage image =
                                             FrameConverter::MjpegToImage(mjpeg.data(), mjpeg.size());
                                         if (image.size() != QSize(kWidth, kHeight)) {
                                             state.SkipWithError("the frame did not decode");
                                             break;
                                         }
                                         benchmark::DoNotOptimize(image.constBits());
                                     }
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();

    RecordingReporter reporter;
    reporter.RunAndShutdown();
    std::printf("\nMJPEG frame: %zu bytes\n", mjpeg.size());
    std::printf("webcam 720p: yuyv %.2f ms, mjpeg %.2f ms\n", reporter.Millis("yuyv"),
                reporter.Millis("mjpeg"));
    return 0;
}
