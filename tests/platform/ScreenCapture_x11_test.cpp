/*
 * Checks screen capture pixel by pixel on a real X server. A separate X client paints known
 * patterns into its own windows, the capture code reads the root window, and Mismatches counts the
 * differing pixels. RootPixelReader is also used directly, so that each way of reading and the
 * reuse of its shared memory segments can be checked by segment id. The last test uses the same
 * client to hold the focus that a Qt window then has to take.
 */
#include "platform/x11/RootPixelReader.h"
#include "platform/x11/ScreenCapture.h"
#include "platform/x11/WindowHelper.h"
#include "platform/x11/X11Connection.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using platform::x11::RootPixelReader;
using platform::x11::ScreenCapture;
using platform::x11::X11Connection;
using testing_support::TestPattern;
using testing_support::WaitUntil;
using testing_support::X11TestClient;

namespace {
// Counts the pixels of image that differ from expected (inside rect of image) or are not black
// (outside it); expected's pixel (0, 0) lies at rect's top-left. The stored words are compared,
// so an RGB32 pixel whose unused byte is not 0xff counts as wrong too.
int Mismatches(const QImage& image, const QImage& expected, const QRect& rect) {
    // A wrong format counts as every pixel wrong, because the words below could not be compared. A
    // null image has no pixels and counts 0, so the result says nothing about size.
    if (image.format() != QImage::Format_RGB32)
        return image.width() * image.height();
    int bad = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QPoint p(x, y);
            // rect may reach past the image, since only pixels of the image are visited. With rect
            // at (16, 8), image pixel (20, 10) is compared with expected pixel (4, 2); an empty
            // rect asks for black everywhere.
            const QRgb want = rect.contains(p) ? expected.pixel(p - rect.topLeft()) : qRgb(0, 0, 0);
            bad += row[x] != want;
        }
    }
    return bad;
}
} // namespace

TEST(ScreenCaptureX11, GrabEqualsAForeignWindowsPixels) {
    ASSERT_TRUE(X11Connection::Available());
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    const QRect rect(101, 77, 67, 45);
    const QImage pattern = TestPattern(rect.size());
    const std::uint32_t window = client.ShowWindow(rect, pattern);
    ASSERT_NE(window, 0u) << "the server's pixel format is not the one the test client paints";

    const QImage grab = ScreenCapture::CaptureRectangle(rect);
    EXPECT_EQ(grab.format(), QImage::Format_RGB32);
    ASSERT_EQ(grab.size(), rect.size());
    EXPECT_EQ(Mismatches(grab, pattern, QRect(QPoint(0, 0), rect.size())), 0);

    // Every way of reading, fastest first, each with its segment kept from grab to grab.
    RootPixelReader reader(X11Connection::Ui(), X11Connection::UiScreen());
    ASSERT_TRUE(reader.UsesSharedMemory()) << "Xvfb runs with MIT-SHM";
    ASSERT_TRUE(reader.UsesServerCopy()) << "Xvfb has RENDER and shared pixmaps";
    enum class Way { ServerCopy, SharedMemory, GetImage };
    // The order matters: each step switches off the faster way for good, as nothing here turns it
    // on again.
    for (Way way : {Way::ServerCopy, Way::SharedMemory, Way::GetImage}) {
        SCOPED_TRACE(int(way));
        if (way == Way::SharedMemory)
            reader.DisableServerCopy();
        if (way == Way::GetImage)
            reader.DisableSharedMemory();
        std::uint32_t segment = 0;
        // The image of the first round is destroyed at the end of its pass, which frees the
        // segment for the second round to use again.
        for (int round = 0; round < 2; ++round) {
            const QImage image = reader.Grab(rect);
            EXPECT_EQ(image.format(), QImage::Format_RGB32);
            ASSERT_EQ(image.size(), rect.size());
            EXPECT_EQ(Mismatches(image, pattern, QRect(QPoint(0, 0), rect.size())), 0);
            if (round == 0)
                segment = reader.LastSegmentId();
            EXPECT_EQ(reader.LastSegmentId(), segment) << "the segment is reused";
        }
        // Plain GetImage uses no shared memory and reports segment 0.
        EXPECT_EQ(segment != 0, way != Way::GetImage);

        // Into part of a larger image, as a grab partly outside the root does.
        QImage image(rect.size() + QSize(3, 2), QImage::Format_RGB32);
        image.fill(Qt::white);
        // The target is 3 columns wider and 2 rows higher than the grab, so writing at (3, 2)
        // fills it to its lower right corner. Pixel (2, 1) is the nearest one diagonally outside
        // and must stay white.
        ASSERT_TRUE(reader.GrabInto(rect, image, QPoint(3, 2)));
        EXPECT_EQ(Mismatches(image.copy(QRect(QPoint(3, 2), rect.size())), pattern, QRect(QPoint(0, 0), rect.size())),
                  0);
        EXPECT_EQ(image.pixel(2, 1), qRgb(255, 255, 255)) << "wrote outside the target";
    }
    client.DestroyWindow(window);
}

TEST(ScreenCaptureX11, AKeptGrabDoesNotChangeWithLaterGrabs) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    const QRect rect(300, 240, 40, 30);
    const QImage first = TestPattern(rect.size());
    // Mirroring gives other pixels of the same size, so a kept image that was overwritten would
    // show up as mismatches.
    const QImage second = first.mirrored(true, false);
    const std::uint32_t window = client.ShowWindow(rect, first);
    ASSERT_NE(window, 0u);

    RootPixelReader reader(X11Connection::Ui(), X11Connection::UiScreen());
    QImage kept = reader.Grab(rect);
    const std::uint32_t keptSegment = reader.LastSegmentId();
    client.Paint(window, second);
    QImage later = reader.Grab(rect);
    const std::uint32_t laterSegment = reader.LastSegmentId();
    EXPECT_NE(keptSegment, laterSegment) << "a segment an image still holds was written again";
    EXPECT_EQ(Mismatches(kept, first, QRect(QPoint(0, 0), rect.size())), 0);
    EXPECT_EQ(Mismatches(later, second, QRect(QPoint(0, 0), rect.size())), 0);

    // Once the image that held it is gone, its segment serves the next grab.
    kept = QImage();
    // later still holds the second segment, so the one that kept gave up is the one free for this
    // grab.
    const QImage again = reader.Grab(rect);
    EXPECT_EQ(reader.LastSegmentId(), keptSegment);
    EXPECT_EQ(Mismatches(again, second, QRect(QPoint(0, 0), rect.size())), 0);
    client.DestroyWindow(window);
}

// The buffer a full-screen grab leaves for the next one is kept while captures follow each other
// and given back once idle; a capture after that maps a fresh one and is as exact.
TEST(ScreenCaptureX11, TheKeptGrabBufferIsGivenBackWhenIdleAndLaterGrabsStayExact) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    const QRect root = client.RootRect();
    const QRect rect(211, 133, 90, 70);
    const QImage pattern = TestPattern(rect.size());
    const std::uint32_t window = client.ShowWindow(rect, pattern);
    ASSERT_NE(window, 0u);
    ScreenCapture::SetGrabBufferIdleReleaseForTesting(std::chrono::milliseconds(300));
    // RGB32 takes 4 bytes a pixel, so a root of 1280 x 1024 would need 5,242,880 bytes.
    const std::size_t screenBytes = std::size_t(root.width()) * std::size_t(root.height()) * 4;

    // The second round starts after the buffer has been given back, so it covers mapping a new
    // one.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QImage grab = ScreenCapture::CaptureRectangle(root);
        ASSERT_EQ(grab.size(), root.size());
        EXPECT_EQ(Mismatches(grab.copy(rect), pattern, QRect(QPoint(0, 0), rect.size())), 0);
        // The client reads the root on its own, which checks the whole screen and not just the
        // window with the pattern.
        EXPECT_EQ(Mismatches(grab, client.GrabRoot(root), root), 0);
        EXPECT_EQ(ScreenCapture::KeptGrabBufferBytes(), 0u) << "the buffer the image holds is not spare";
        // Dropping the image is what turns its buffer into the spare one; until then it must not
        // be counted.
        grab = QImage();
        EXPECT_GE(ScreenCapture::KeptGrabBufferBytes(), screenBytes) << "kept for a quick second capture";
        EXPECT_TRUE(WaitUntil([] { return ScreenCapture::KeptGrabBufferBytes() == 0; }, 10000))
            << "the buffer is kept for good";
    }
    ScreenCapture::SetGrabBufferIdleReleaseForTesting(std::nullopt);
    client.DestroyWindow(window);
}

TEST(ScreenCaptureX11, WhatLiesOutsideTheRootIsBlack) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    const QRect root = client.RootRect();
    const QSize size(48, 32);
    const QImage pattern = TestPattern(size);
    const std::uint32_t topLeft = client.ShowWindow(QRect(QPoint(0, 0), size), pattern);
    // bottomRight() is the last pixel inside the root, hence the - 1: with the right edge at 1279
    // the window starts at 1279 - 47 = 1232 and its 48 columns end exactly at the edge.
    const std::uint32_t bottomRight =
        client.ShowWindow(QRect(root.bottomRight() - QPoint(size.width() - 1, size.height() - 1), size), pattern);
    ASSERT_TRUE(topLeft && bottomRight);

    struct Case {
        const char* name;
        QRect grab;
        QRect patternInGrab; // where the window's pixels land in the grabbed image
    };
    // A grab starting at (-16, -8) shows the window's first pixel at (16, 8), and of the pattern
    // only 24 x 22 pixels fit into 40 x 30. The second grab starts at the window's corner, so 12
    // columns at the right and 18 rows below it lie outside the root. The empty rectangles expect
    // black throughout.
    const Case cases[] = {
        {"over the top-left corner", QRect(-16, -8, 40, 30), QRect(16, 8, 48, 32)},
        {"over the bottom-right corner", QRect(root.right() - size.width() + 1, root.bottom() - size.height() + 1, 60, 50),
         QRect(0, 0, 48, 32)},
        {"wholly outside", QRect(root.right() + 10, 5, 20, 20), QRect()},
        {"wholly above", QRect(3, -40, 20, 20), QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage grab = ScreenCapture::CaptureRectangle(c.grab);
        ASSERT_EQ(grab.size(), c.grab.size());
        EXPECT_EQ(Mismatches(grab, pattern, c.patternInGrab), 0);
    }
    client.DestroyWindow(topLeft);
    client.DestroyWindow(bottomRight);
}

TEST(ScreenCaptureX11, VirtualBoundsCoverEveryScreen) {
    ASSERT_TRUE(X11Connection::Available());
    const QRect bounds = ScreenCapture::GetVirtualScreenBounds();
    ASSERT_FALSE(bounds.isEmpty());
    for (const QScreen* screen : QGuiApplication::screens())
        EXPECT_TRUE(bounds.contains(screen->geometry())) << screen->name().toStdString();
    X11TestClient client;
    EXPECT_EQ(bounds, client.RootRect());
}

TEST(WindowHelperX11, ForceForegroundTakesTheFocusFromAnotherProgram) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    QWidget widget;
    widget.setGeometry(200, 200, 160, 120);
    widget.show();
    // X refuses the input focus to a window that is not viewable, so the widget has to be mapped
    // first.
    ASSERT_TRUE(WaitUntil([&] { return client.IsViewable(std::uint32_t(widget.winId())); }));

    const std::uint32_t other = client.ShowWindow(QRect(400, 300, 80, 60), TestPattern(QSize(80, 60)), false);
    ASSERT_NE(other, 0u);
    client.Focus(other);
    // Confirms that the focus really starts with the other client; otherwise the widget could hold
    // it already and the test would prove nothing.
    ASSERT_EQ(client.FocusedWindow(), other);

    EXPECT_TRUE(platform::x11::WindowHelper::ForceForeground(&widget));
    const auto id = static_cast<std::uint32_t>(widget.winId());
    // The focus may move a little after the call returns. The result is ignored because the
    // comparison below fails with both window ids in its message.
    WaitUntil([&] { return client.FocusedWindow() == id; });
    EXPECT_EQ(client.FocusedWindow(), id);
    client.DestroyWindow(other);
}
