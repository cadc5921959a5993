#include "tests/support/FakeV4l2Io.h"
#include "platform/video/Capture.h"
#include "platform/video/Filters.h"
#include "platform/video/FrameConverter.h"
#include "platform/video/V4l2Backend.h"
#include "platform/video/VideoPropertyPage.h"
#include "tests/support/MjpegFrame.h"
#include "tests/support/Wait.h"

#include <QBuffer>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QSlider>
#include <gtest/gtest.h>
#include <mutex>

using platform::video::Capture;
using platform::video::Filters;
using platform::video::FrameConverter;
using platform::video::V4l2Backend;
using testing_support::WaitUntil;

namespace {

struct Yuyv {
    std::uint8_t y0, u, y1, v;
};

// Reference colours of limited-range BT.601 and the YCbCr values that encode them.
struct PixelCase {
    const char* name;
    Yuyv in;
    QColor left, right;
};
const PixelCase kPixels[] = {
    {"black and white", {16, 128, 235, 128}, QColor(0, 0, 0), QColor(255, 255, 255)},
    {"mid grey twice", {126, 128, 126, 128}, QColor(128, 128, 128), QColor(128, 128, 128)},
    {"red", {81, 90, 81, 240}, QColor(255, 0, 0), QColor(255, 0, 0)},
    {"green", {145, 54, 145, 34}, QColor(0, 255, 0), QColor(0, 255, 0)},
    {"blue", {41, 240, 41, 110}, QColor(0, 0, 255), QColor(0, 0, 255)},
    {"beyond the legal range clamps", {255, 128, 0, 128}, QColor(255, 255, 255), QColor(0, 0, 0)},
    {"one channel clamps", {255, 255, 255, 255}, QColor(255, 125, 255), QColor(255, 125, 255)},
};

void ExpectNear(QRgb actual, const QColor& expected, int tolerance) {
    EXPECT_NEAR(qRed(actual), expected.red(), tolerance);
    EXPECT_NEAR(qGreen(actual), expected.green(), tolerance);
    EXPECT_NEAR(qBlue(actual), expected.blue(), tolerance);
}

// The frame a fake camera of 2 * cases pixels by 1 row sends: one case per pixel pair.
std::vector<std::uint8_t> YuyvRow(int padding) {
    std::vector<std::uint8_t> bytes;
    for (const PixelCase& c : kPixels)
        bytes.insert(bytes.end(), {c.in.y0, c.in.u, c.in.y1, c.in.v});
    bytes.insert(bytes.end(), std::size_t(padding), 0xee);
    return bytes;
}

// Blocks of plain colour on the JPEG's 8 x 8 grid come back nearly exact.
const QColor kBlocks[] = {Qt::red, Qt::green, Qt::blue, Qt::white, QColor(40, 80, 120), Qt::black};

QImage BlockImage() {
    QImage image(16 * int(std::size(kBlocks)), 16, QImage::Format_RGB32);
    for (int i = 0; i < int(std::size(kBlocks)); ++i)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                image.setPixel(i * 16 + x, y, kBlocks[i].rgb());
    return image;
}

QByteArray Jpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return bytes;
}

std::vector<std::uint8_t> Bytes(const QByteArray& a) {
    return {a.begin(), a.end()};
}

// What a capture delivered, read on the test's thread.
struct Received {
    std::mutex mutex;
    std::vector<QImage> frames;
    QString failure;

    void Attach(Capture& capture, QObject* context) {
        capture.SetFrameHandler([this](const QImage& frame) {
            std::lock_guard lock(mutex);
            frames.push_back(frame);
        });
        capture.SetFailureHandler(context, [this](const QString& error) { failure = error; });
    }
    std::size_t Count() {
        std::lock_guard lock(mutex);
        return frames.size();
    }
    QImage First() {
        std::lock_guard lock(mutex);
        return frames.empty() ? QImage() : frames.front();
    }
};

FakeV4l2Io::Node Camera(const std::string& path, const std::string& card,
                        std::vector<std::uint32_t> formats = {V4L2_PIX_FMT_YUYV}) {
    FakeV4l2Io::Node node;
    node.path = path;
    node.card = card;
    node.formats = std::move(formats);
    return node;
}

} // namespace

TEST(FrameConverter, YuyvKnownPixels) {
    for (int padding : {0, 6}) {
        SCOPED_TRACE(padding);
        const std::vector<std::uint8_t> row = YuyvRow(padding);
        const int width = int(std::size(kPixels)) * 2;
        // Two rows, the second a copy, so the stride is what finds it.
        std::vector<std::uint8_t> frame = row;
        frame.insert(frame.end(), row.begin(), row.end() - padding);
        const QImage image =
            FrameConverter::YuyvToImage(frame.data(), frame.size(), width, 2, width * 2 + padding);
        ASSERT_EQ(image.size(), QSize(width, 2));
        for (int i = 0; i < int(std::size(kPixels)); ++i) {
            SCOPED_TRACE(kPixels[i].name);
            for (int y = 0; y < 2; ++y) {
                ExpectNear(image.pixel(2 * i, y), kPixels[i].left, 2);
                ExpectNear(image.pixel(2 * i + 1, y), kPixels[i].right, 2);
            }
        }
    }
}

TEST(FrameConverter, RefusesFramesTheirBufferCannotHold) {
    std::vector<std::uint8_t> bytes(4 * 2 * 2, 0x80);
    struct Case {
        const char* name;
        std::size_t size;
        int width, height, stride;
    };
    const Case cases[] = {
        {"one byte short", bytes.size() - 1, 4, 2, 8},
        {"stride below the row", bytes.size(), 4, 2, 6},
        {"odd width", bytes.size(), 3, 2, 8},
        {"no rows", bytes.size(), 4, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(FrameConverter::YuyvToImage(bytes.data(), c.size, c.width, c.height, c.stride).isNull());
    }
    EXPECT_FALSE(FrameConverter::YuyvToImage(bytes.data(), bytes.size(), 4, 2, 8).isNull());
}

TEST(FrameConverter, MjpegWithAndWithoutHuffmanTables) {
    const QByteArray full = Jpeg(BlockImage());
    const QByteArray bare = testing_support::WithoutHuffmanTables(full);
    ASSERT_LT(bare.size(), full.size());
    for (const QByteArray& jpeg : {full, bare}) {
        SCOPED_TRACE(jpeg.size());
        const QImage image = FrameConverter::MjpegToImage(
            reinterpret_cast<const std::uint8_t*>(jpeg.constData()), std::size_t(jpeg.size()));
        ASSERT_EQ(image.size(), BlockImage().size());
        for (int i = 0; i < int(std::size(kBlocks)); ++i)
            ExpectNear(image.pixel(i * 16 + 8, 8), kBlocks[i], 6);
    }
    const std::uint8_t junk[] = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x01, 0x00};
    EXPECT_TRUE(FrameConverter::MjpegToImage(junk, sizeof junk).isNull());
}

TEST(V4l2Backend, ListsCaptureNodesInNumberOrderByCard) {
    FakeV4l2Io io;
    FakeV4l2Io::Node metadata = Camera("/dev/video1", "Desk Camera: metadata");
    metadata.caps = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;
    FakeV4l2Io::Node noStreaming = Camera("/dev/video3", "Read-only grabber");
    noStreaming.caps = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_READWRITE;
    FakeV4l2Io::Node output = Camera("/dev/video4", "Encoder");
    output.caps = V4L2_CAP_VIDEO_OUTPUT | V4L2_CAP_STREAMING;
    io.nodes = {Camera("/dev/video10", "Tenth"),
                metadata,
                Camera("/dev/video0", "Desk Camera"),
                noStreaming,
                output,
                Camera("/dev/video2", "  Second  "),
                Camera("/dev/videox", "Not a node")};
    Filters filters(std::make_unique<V4l2Backend>(&io));
    const auto& devices = filters.VideoInputDevices();
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[0].path, "/dev/video0");
    EXPECT_EQ(devices[0].name, "Desk Camera");
    EXPECT_EQ(devices[1].name, "Second");
    EXPECT_EQ(devices[2].path, "/dev/video10");
    EXPECT_EQ(io.OpenFds(), 0);
}

TEST(V4l2Backend, NoDevice) {
    FakeV4l2Io io;
    Filters filters(std::make_unique<V4l2Backend>(&io));
    EXPECT_TRUE(filters.VideoInputDevices().empty());
    QString error;
    EXPECT_EQ(filters.CreateCapture(0, &error), nullptr);
    EXPECT_FALSE(error.isEmpty());
}

TEST(V4l2Capture, StreamsYuyvAndMjpegFrames) {
    const QByteArray jpeg = testing_support::WithoutHuffmanTables(Jpeg(BlockImage()));
    struct Case {
        const char* name;
        std::vector<std::uint32_t> formats;
        std::uint32_t expectedFormat;
    };
    const Case cases[] = {
        {"YUYV preferred", {V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_YUYV}, V4L2_PIX_FMT_YUYV},
        {"MJPEG only", {V4L2_PIX_FMT_MJPEG}, V4L2_PIX_FMT_MJPEG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeV4l2Io io;
        io.nodes = {Camera("/dev/video0", "Cam", c.formats)};
        io.rowPadding = 4;
        const bool yuyv = c.expectedFormat == V4L2_PIX_FMT_YUYV;
        io.width = yuyv ? int(std::size(kPixels)) * 2 : BlockImage().width();
        io.height = yuyv ? 1 : BlockImage().height();
        io.frameBytes = [&](int) { return yuyv ? YuyvRow(io.rowPadding) : Bytes(jpeg); };
        Filters filters(std::make_unique<V4l2Backend>(&io));
        QString error;
        std::unique_ptr<Capture> capture = filters.CreateCapture(0, &error);
        ASSERT_NE(capture, nullptr) << error.toStdString();
        EXPECT_EQ(io.FormatSet(), c.expectedFormat);
        QObject context;
        Received received;
        received.Attach(*capture, &context);
        ASSERT_TRUE(capture->Start().ok());
        ASSERT_TRUE(WaitUntil([&] { return received.Count() >= 5; }));
        capture->Release();
        const QImage frame = received.First();
        if (yuyv) {
            for (int i = 0; i < int(std::size(kPixels)); ++i)
                ExpectNear(frame.pixel(2 * i, 0), kPixels[i].left, 2);
        } else {
            for (int i = 0; i < int(std::size(kBlocks)); ++i)
                ExpectNear(frame.pixel(i * 16 + 8, 8), kBlocks[i], 6);
        }
        EXPECT_EQ(io.OpenFds(), 0);
        EXPECT_EQ(io.MappedBuffers(), 0);
    }
}

TEST(V4l2Capture, DeviceGoneMidStreamEndsTheStreamAndSaysWhy) {
    for (int failAfter : {0, 7}) {
        SCOPED_TRACE(failAfter);
        FakeV4l2Io io;
        io.nodes = {Camera("/dev/video0", "Cam")};
        io.frameBytes = [](int) { return std::vector<std::uint8_t>(4 * 2 * 2, 0x80); };
        io.failDqbufAfter = failAfter;
        Filters filters(std::make_unique<V4l2Backend>(&io));
        QString error;
        std::unique_ptr<Capture> capture = filters.CreateCapture(0, &error);
        ASSERT_NE(capture, nullptr);
        QObject context;
        Received received;
        received.Attach(*capture, &context);
        ASSERT_TRUE(capture->Start().ok());
        ASSERT_TRUE(WaitUntil([&] { return !received.failure.isEmpty(); }));
        EXPECT_TRUE(received.failure.contains("unplugged")) << received.failure.toStdString();
        EXPECT_FALSE(capture->IsRunning());
        EXPECT_EQ(received.Count(), std::size_t(failAfter));
        // Buffers go back as soon as the stream ends; the device stays open until released.
        EXPECT_EQ(io.MappedBuffers(), 0);
        EXPECT_EQ(io.OpenFds(), 1);
        capture->Release();
        EXPECT_EQ(io.OpenFds(), 0);
    }
}

TEST(V4l2Capture, DeviceWithoutReadableFormatIsNotOpened) {
    FakeV4l2Io io;
    io.nodes = {Camera("/dev/video0", "Grey", {v4l2_fourcc('G', 'R', 'E', 'Y')})};
    Filters filters(std::make_unique<V4l2Backend>(&io));
    ASSERT_EQ(filters.VideoInputDevices().size(), 1u);
    QString error;
    EXPECT_EQ(filters.CreateCapture(0, &error), nullptr);
    EXPECT_TRUE(error.contains("format")) << error.toStdString();
    EXPECT_EQ(io.OpenFds(), 0);
}

TEST(V4l2Capture, ControlsPageSetsTheDevice) {
    FakeV4l2Io io;
    io.nodes = {Camera("/dev/video0", "Cam")};
    Filters filters(std::make_unique<V4l2Backend>(&io));
    QString error;
    std::unique_ptr<Capture> capture = filters.CreateCapture(0, &error);
    ASSERT_NE(capture, nullptr);
    const auto controls = capture->Controls();
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(controls[1].entries, QStringList({"Disabled", "50 Hz", "60 Hz"}));
    std::unique_ptr<QDialog> dialog(capture->PropertyPages().at(0).CreateDialog(nullptr, &error));
    ASSERT_NE(dialog, nullptr);
    auto* slider = dialog->findChild<QSlider*>("Brightness");
    auto* menu = dialog->findChild<QComboBox*>("Power Line Frequency");
    ASSERT_TRUE(slider && menu);
    EXPECT_EQ(slider->value(), 128);
    slider->setValue(200);
    EXPECT_EQ(io.ControlValue(V4L2_CID_BRIGHTNESS), 200);
    EXPECT_EQ(menu->currentText(), "50 Hz");
    emit menu->activated(2);
    EXPECT_EQ(io.ControlValue(V4L2_CID_POWER_LINE_FREQUENCY), 2);
}
