/*
 * Checks ScreenGrabber's image conversions and screen grabs against small made-up inputs.
 * One-colour images go out to PNG or icon bytes and back, and a temporary Qt message handler
 * counts the warnings that bad bytes cause. The first layout test feeds hand-made monitor lists
 * and a fake grab function to the composing code, so the expected pixels follow from the
 * rectangles alone. The last test runs the real capture calls on a static monitor override, which
 * it has to lift again at its end.
 */
#include "capture/grabbing/ScreenGrabber.h"

#include <QImageWriter>
#include <QtGlobal>
#include <gtest/gtest.h>

using capture::ScreenGrabber;
using platform::x11::Monitor;

namespace {

// Counts the warnings written while it lives.
class WarningCount {
public:
    // Qt takes a plain function pointer as handler, hence the static Handler and count. All
    // instances share that count, so a second one made while the first lives would set it back to
    // 0.
    WarningCount() : previous(qInstallMessageHandler(&Handler)) { count = 0; }
    ~WarningCount() { qInstallMessageHandler(previous); }
    int Count() const { return count; }

private:
    static void Handler(QtMsgType type, const QMessageLogContext&, const QString&) {
        // Nothing is passed on to the previous handler, so messages stay out of the log while an
        // instance lives.
        if (type == QtWarningMsg)
            ++count;
    }
    static inline int count = 0;
    QtMessageHandler previous;
};

QImage Solid(QSize size, QRgb colour) {
    // Not premultiplied, so a half-transparent colour such as 0x80123456 keeps its exact bits.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST(ScreenGrabberBytes, PngStartsWithItsSignatureAndEndsWithItsEndChunk) {
    EXPECT_TRUE(ScreenGrabber::ToPngBytes(QImage()).isEmpty());
    const QByteArray png = ScreenGrabber::ToPngBytes(Solid(QSize(7, 5), 0x80123456));
    // Room for the 8-byte signature and the 12-byte end chunk: length, type and checksum of 4
    // bytes each.
    ASSERT_GE(png.size(), 20);
    EXPECT_TRUE(png.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8)));
    EXPECT_TRUE(png.endsWith(QByteArray("IEND\xae\x42\x60\x82", 8)));
    const QImage back = ScreenGrabber::BytesToBitmap(png);
    EXPECT_EQ(back.size(), QSize(7, 5));
    EXPECT_EQ(back.pixel(3, 2), 0x80123456u);
}

TEST(ScreenGrabberBytes, IconsGoToIconFilesAndBack) {
    ASSERT_TRUE(QImageWriter::supportedImageFormats().contains("ico")) << "Qt's icon plugin is installed";
    EXPECT_TRUE(ScreenGrabber::IconToBytes(QImage()).isEmpty());
    QImage icon = Solid(QSize(32, 32), 0xff00ff00);
    icon.setPixel(3, 4, 0x00000000);
    const QByteArray bytes = ScreenGrabber::IconToBytes(icon);
    ASSERT_GE(bytes.size(), 6);
    // The explicit length is needed because the literal starts with a zero byte, where QByteArray
    // would otherwise stop.
    EXPECT_EQ(bytes.left(4), QByteArray("\0\0\1\0", 4)) << "an icon file's header";
    const QImage back = ScreenGrabber::BytesToIcon(bytes);
    ASSERT_EQ(back.size(), QSize(32, 32));
    EXPECT_EQ(back.pixel(10, 10), 0xff00ff00u);
    // Only alpha is compared; the colour under a fully transparent pixel may change.
    EXPECT_EQ(qAlpha(back.pixel(3, 4)), 0);
}

TEST(ScreenGrabberBytes, EmptyBytesGiveNothingQuietlyAndGarbageGivesNothingWithOneWarning) {
    const QByteArray garbage("this is no image at all, not even close", 39);
    struct Case {
        const char* what;
        QByteArray bytes;
        bool icon;
        int warnings;
    };
    const Case cases[] = {
        {"empty bitmap", QByteArray(), false, 0},
        {"empty icon", QByteArray(), true, 0},
        {"garbage bitmap", garbage, false, 1},
        {"garbage icon", garbage, true, 1},
        {"a PNG read as an icon", ScreenGrabber::ToPngBytes(Solid(QSize(4, 4), 0xffffffff)).left(30), true,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, after the table's PNG was encoded, so it counts the warnings of
        // one decode only.
        const WarningCount warnings;
        const QImage image =
            c.icon ? ScreenGrabber::BytesToIcon(c.bytes) : ScreenGrabber::BytesToBitmap(c.bytes);
        EXPECT_TRUE(image.isNull());
        EXPECT_EQ(warnings.Count(), c.warnings);
    }
}

TEST(ScreenGrabberScreens, MonitorsAreLaidOutAsOnTheDesktopAlsoLeftOfTheOrigin) {
    constexpr QRgb kLeft = 0xff0000ff, kPrimary = 0xffff0000, kDesktop = 0xff203040;
    const QList<Monitor> monitors = {
        {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), true},
        {QRect(-1280, 0, 1280, 1024), QRect(-1280, 0, 1280, 1024), false},
    };
    // Tells the monitors apart by a negative x, so it relies on being handed desktop coordinates,
    // not positions in the composed image.
    const auto grab = [](const QRect& r) { return Solid(r.size(), r.x() < 0 ? kLeft : kPrimary); };
    EXPECT_EQ(ScreenGrabber::UnionWithOrigin(monitors), QRect(-1280, 0, 3200, 1080));
    const QImage all = ScreenGrabber::ComposeScreens(monitors, grab, QColor::fromRgba(kDesktop));
    ASSERT_EQ(all.size(), QSize(3200, 1080));
    struct Case {
        QPoint at;
        QRgb colour;
    };
    // Points are in image coordinates: desktop x -1280 becomes 0, so column 1279 is the left
    // monitor's last and 1280 the primary's first. Rows 1024 to 1079 under the shorter left
    // monitor belong to no monitor and keep the fill colour.
    for (const Case& c :
         {Case{{0, 0}, kLeft}, Case{{1279, 1023}, kLeft}, Case{{1280, 0}, kPrimary},
          Case{{3199, 1079}, kPrimary}, Case{{0, 1024}, kDesktop}, Case{{1279, 1079}, kDesktop}}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(c.at.x()).arg(c.at.y()).toStdString());
        EXPECT_EQ(all.pixel(c.at), c.colour);
    }

    // One monitor at the origin; a monitor that cannot be copied keeps the desktop colour.
    const QList<Monitor> one = {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), true}};
    EXPECT_EQ(ScreenGrabber::UnionWithOrigin(one), QRect(0, 0, 1920, 1080));
    const QImage failed = ScreenGrabber::ComposeScreens(
        one, [](const QRect&) { return QImage(); }, QColor::fromRgba(kDesktop));
    ASSERT_EQ(failed.size(), QSize(1920, 1080));
    EXPECT_EQ(failed.pixel(960, 540), kDesktop);

    // The origin always belongs to the union, as a lone monitor away from it shows.
    EXPECT_EQ(ScreenGrabber::UnionWithOrigin({{QRect(100, 50, 800, 600), QRect(), true}}),
              QRect(0, 0, 900, 650));
}

TEST(ScreenGrabberScreens, AllScreensFollowTheInjectedLayout) {
    // The override outlives this test unless it is lifted below; the checks in between are
    // EXPECTs, so a failed one still reaches the reset.
    platform::x11::ScreenCapture::SetMonitorsForTesting(QList<Monitor>{
        {QRect(0, 0, 640, 480), QRect(0, 0, 640, 480), true},
        {QRect(-320, 100, 320, 200), QRect(-320, 100, 320, 200), false},
    });
    // x runs from -320 to 640, which makes 960; the second monitor spans y 100 to 300 and adds no
    // height.
    EXPECT_EQ(ScreenGrabber::GetVirtualScreenBounds(), QRect(-320, 0, 960, 480));
    EXPECT_EQ(ScreenGrabber::CaptureAllScreens().size(), QSize(960, 480));
    EXPECT_EQ(ScreenGrabber::CapturePrimaryScreen().size(), QSize(640, 480));
    const QByteArray png = ScreenGrabber::CaptureAllScreensPng();
    EXPECT_EQ(ScreenGrabber::BytesToBitmap(png).size(), QSize(960, 480));
    platform::x11::ScreenCapture::SetMonitorsForTesting(std::nullopt);
}
