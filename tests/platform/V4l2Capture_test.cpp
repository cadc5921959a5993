#include "platform/video/Capture.h"
#include "platform/video/Filters.h"
#include "platform/video/FrameConverter.h"
#include "platform/video/V4l2Backend.h"
#include "platform/video/VideoPropertyPage.h"
#include "tests/support/FakeV4l2Io.h"
#include "tests/support/MjpegFrame.h"
#include "tests/support/Wait.h"

#include <QBuffer>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QSlider>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <mutex>
#include <unistd.h>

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
    std::vector<QSize> Sizes() {
        std::lock_guard lock(mutex);
        std::vector<QSize> sizes;
        for (const QImage& frame : frames)
            sizes.push_back(frame.size());
        return sizes;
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

// The value an editor of the controls page shows.
int Shown(QWidget* editor) {
    if (auto* slider = qobject_cast<QSlider*>(editor))
        return slider->value();
    if (auto* box = qobject_cast<QCheckBox*>(editor))
        return box->isChecked() ? 1 : 0;
    auto* menu = qobject_cast<QComboBox*>(editor);
    return menu ? menu->currentData().toInt() : -1;
}

// Sets value the way a user would: drags the slider, clicks the box, picks the menu entry.
void Choose(QWidget* editor, int value) {
    if (auto* slider = qobject_cast<QSlider*>(editor)) {
        slider->setValue(value);
    } else if (auto* box = qobject_cast<QCheckBox*>(editor)) {
        if (box->isChecked() != (value != 0))
            box->click();
    } else if (auto* menu = qobject_cast<QComboBox*>(editor)) {
        const int index = menu->findData(value);
        menu->setCurrentIndex(index);
        emit menu->activated(index);
    }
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
    ASSERT_EQ(controls.size(), 3u);
    EXPECT_EQ(controls[2].entries, QStringList({"Disabled", "50 Hz", "60 Hz"}));
    // The device holds values other than its defaults (brightness 128, flip off): the page
    // must show what the device has.
    struct Edit {
        const char* control;
        const char* editor;
        int shown;
        int chosen;
        const char* written;
    };
    const Edit edits[] = {
        {"Brightness", "QSlider", 96, 200, "S_CTRL Brightness=200"},
        {"Horizontal Flip", "QCheckBox", 1, 0, "S_CTRL Horizontal Flip=0"},
        {"Horizontal Flip", "QCheckBox", 0, 1, "S_CTRL Horizontal Flip=1"},
        {"Power Line Frequency", "QComboBox", 1, 2, "S_CTRL Power Line Frequency=2"},
    };
    io.ClearLog();
    std::unique_ptr<QDialog> dialog(capture->PropertyPages().at(0).CreateDialog(nullptr, &error));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(io.Log().empty()) << "opening the page wrote " << io.Log().front();
    std::map<QString, int> last;
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.written);
        auto* editor = dialog->findChild<QWidget*>(e.control);
        ASSERT_NE(editor, nullptr);
        EXPECT_STREQ(editor->metaObject()->className(), e.editor);
        EXPECT_EQ(Shown(editor), e.shown);
        io.ClearLog();
        Choose(editor, e.chosen);
        EXPECT_EQ(io.Log(), std::vector<std::string>{e.written});
        EXPECT_EQ(Shown(editor), e.chosen);
        last[e.control] = e.chosen;
    }
    EXPECT_TRUE(dialog->findChild<QLabel*>("errorLabel")->isHidden());
    // A page opened again reads the device afresh.
    dialog.reset(capture->PropertyPages().at(0).CreateDialog(nullptr, &error));
    ASSERT_NE(dialog, nullptr);
    for (const auto& [control, value] : last) {
        SCOPED_TRACE(control.toStdString());
        auto* editor = dialog->findChild<QWidget*>(control);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(Shown(editor), value);
    }
}

TEST(V4l2Capture, FormatPageListsTheSizesAndRestartsTheStreamAtTheChosenOne) {
    FakeV4l2Io io;
    FakeV4l2Io::Node node = Camera("/dev/video0", "Cam", {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG});
    node.sizes = {{V4L2_PIX_FMT_YUYV, {{8, 6}, {4, 2}}}, {V4L2_PIX_FMT_MJPEG, {{16, 16}}}};
    io.nodes = {node};
    // Enough for the largest size; a smaller buffer takes its first bytes.
    io.frameBytes = [](int) { return std::vector<std::uint8_t>(8 * 6 * 2, 0x80); };
    Filters filters(std::make_unique<V4l2Backend>(&io));
    QString error;
    std::unique_ptr<Capture> capture = filters.CreateCapture(0, &error);
    ASSERT_NE(capture, nullptr) << error.toStdString();
    // Asked for its preferred size, the device set the nearest it lists.
    EXPECT_EQ(capture->CurrentFormat().width, 8);
    QObject context;
    Received received;
    received.Attach(*capture, &context);
    ASSERT_TRUE(capture->Start().ok());
    ASSERT_TRUE(WaitUntil([&] { return received.Count() >= 3; }));

    std::unique_ptr<QDialog> page(capture->PropertyPages().at(1).CreateDialog(nullptr, &error));
    ASSERT_NE(page, nullptr) << error.toStdString();
    auto* combo = page->findChild<QComboBox*>("formatComboBox");
    ASSERT_NE(combo, nullptr);
    QStringList listed;
    for (int i = 0; i < combo->count(); ++i)
        listed << combo->itemText(i);
    EXPECT_EQ(listed, QStringList({"YUYV 4:2:2, 8 × 6", "YUYV 4:2:2, 4 × 2", "Motion-JPEG, 16 × 16"}))
        << listed.join(" | ").toStdString();
    EXPECT_EQ(combo->currentIndex(), 0);

    io.ClearLog();
    combo->setCurrentIndex(1);
    emit combo->activated(1);
    EXPECT_TRUE(page->findChild<QLabel*>("errorLabel")->isHidden())
        << page->findChild<QLabel*>("errorLabel")->text().toStdString();
    // The old buffers went back before the new format was set, then new ones came for it.
    const std::vector<std::string> log = io.Log();
    ASSERT_EQ(log.size(), 5u) << testing::PrintToString(log);
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
              (std::vector<std::string>{"STREAMOFF", "REQBUFS 0", "S_FMT 4x2"}));
    EXPECT_NE(log[3], "REQBUFS 0");
    EXPECT_EQ(log[3].rfind("REQBUFS ", 0), 0u) << log[3];
    EXPECT_EQ(log[4], "STREAMON");
    EXPECT_TRUE(capture->IsRunning());
    EXPECT_EQ(capture->CurrentFormat().width, 4);
    EXPECT_EQ(capture->CurrentFormat().height, 2);

    // The reader was joined before the change: the frames of the old size, then only frames of
    // the new one, however many the new reader has counted by now.
    ASSERT_TRUE(WaitUntil([&] {
        const std::vector<QSize> sizes = received.Sizes();
        return std::count(sizes.begin(), sizes.end(), QSize(4, 2)) >= 3;
    }));
    const std::vector<QSize> sizes = received.Sizes();
    const auto firstNew = std::find(sizes.begin(), sizes.end(), QSize(4, 2));
    EXPECT_GE(firstNew - sizes.begin(), 3) << "the frames taken before the change";
    for (auto size = sizes.begin(); size != sizes.end(); ++size)
        EXPECT_EQ(*size, size < firstNew ? QSize(8, 6) : QSize(4, 2)) << "frame " << (size - sizes.begin());
    // Only the new stream's buffers are mapped.
    EXPECT_EQ(io.MappedBuffers(), 3);

    page.reset(capture->PropertyPages().at(1).CreateDialog(nullptr, &error));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<QComboBox*>("formatComboBox")->currentIndex(), 1);
    capture->Release();
    EXPECT_EQ(io.MappedBuffers(), 0);
    EXPECT_EQ(io.OpenFds(), 0);
}

TEST(V4l2Capture, MenuControlsOfHugeRangesAreLeftOutWithoutAskingForEachEntry) {
    struct Case {
        const char* name;
        int minimum, maximum;
        bool shown;
    };
    const Case cases[] = {
        {"-1 to INT_MAX", -1, std::numeric_limits<int>::max(), false},
        {"INT_MIN to 0", std::numeric_limits<int>::min(), 0, false},
        {"INT_MIN to INT_MAX", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), false},
        {"reversed", 5, 1, false},
        {"one entry too many", 0, 256, false},
        {"the widest menu shown", 0, 255, true},
        {"starting at one", 1, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeV4l2Io io;
        io.nodes = {Camera("/dev/video0", "Cam")};
        io.controls.push_back({V4L2_CID_BASE + 30, V4L2_CTRL_TYPE_MENU, "Odd Menu", c.maximum, 0, c.minimum});
        Filters filters(std::make_unique<V4l2Backend>(&io));
        QString error;
        std::unique_ptr<Capture> capture = filters.CreateCapture(0, &error);
        ASSERT_NE(capture, nullptr) << error.toStdString();
        const auto controls = capture->Controls();
        ASSERT_EQ(controls.size(), c.shown ? 4u : 3u);
        EXPECT_EQ(controls[2].entries, QStringList({"Disabled", "50 Hz", "60 Hz"}));
        // The power line menu's three, and one per entry of the odd menu when it is shown.
        EXPECT_LE(io.MenuQueries(), 3 + 256);
        if (c.shown) {
            EXPECT_EQ(controls[3].entries.size(), qsizetype(c.maximum) - c.minimum + 1);
            EXPECT_EQ(controls[3].minimum, c.minimum);
        }
    }
}

namespace {

// What the process writes to its standard error while one lives.
class StandardErrorCapture {
public:
    StandardErrorCapture() : file_(std::tmpfile()), saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        dup2(fileno(file_), STDERR_FILENO);
    }
    ~StandardErrorCapture() {
        Restore();
        std::fclose(file_);
    }
    QStringList Lines() {
        Restore();
        std::rewind(file_);
        QByteArray text;
        char chunk[4096];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, file_)) > 0;)
            text.append(chunk, qsizetype(n));
        return QString::fromLocal8Bit(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    void Restore() {
        if (saved_ == -1)
            return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_;
};

} // namespace

TEST(V4l2Capture, AStreamOfUndecodablePicturesIsToldOnceAndLoggedSparingly) {
    FakeV4l2Io io;
    io.nodes = {Camera("/dev/video0", "Cam", {V4L2_PIX_FMT_MJPEG})};
    const std::vector<std::uint8_t> good = Bytes(Jpeg(BlockImage()));
    // Starts and ends as a JPEG, with nothing a decoder can read between.
    std::vector<std::uint8_t> bad = {0xff, 0xd8, 0xff, 0xe0, 0x00, 0x01, 0x00};
    bad.insert(bad.end(), 200, 0x5a);
    bad.insert(bad.end(), {0xff, 0xd9});
    std::atomic<bool> sendGood{false};
    std::atomic<int> sent{0};
    io.frameBytes = [&](int n) {
        sent = n;
        return sendGood ? good : bad;
    };
    Filters filters(std::make_unique<V4l2Backend>(&io));
    QString error;
    std::unique_ptr<Capture> capture = filters.CreateCapture(0, &error);
    ASSERT_NE(capture, nullptr) << error.toStdString();
    QObject context;
    Received received;
    received.Attach(*capture, &context);
    std::vector<bool> told;
    capture->SetUnreadableHandler(&context, [&](bool unreadable) { told.push_back(unreadable); });

    QStringList logged;
    {
        StandardErrorCapture standardError;
        ASSERT_TRUE(capture->Start().ok());
        ASSERT_TRUE(WaitUntil([&] { return !told.empty(); }, 10000));
        logged = standardError.Lines();
    }
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(received.Count(), 0u);
    EXPECT_GE(sent.load(), 20) << "the stream kept sending";
    EXPECT_LE(logged.size(), 2) << logged.join('\n').toStdString();
    EXPECT_GE(logged.size(), 1) << "the first undecodable picture is logged";

    sendGood = true;
    ASSERT_TRUE(WaitUntil([&] { return told.size() == 2; }));
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_TRUE(WaitUntil([&] { return received.Count() > 0; }));
    capture->Release();
}
