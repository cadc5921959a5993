// Grabs of foreign windows, made by a second connection as another program would.
#include "capture/grabbing/ScreenGrabber.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"

#include <gtest/gtest.h>
#include <xcb/composite.h>
#include <xcb/xcb.h>

using capture::ScreenGrabber;
using testing_support::WaitUntil;
using testing_support::X11TestClient;

TEST(ScreenGrabberX11, AWindowIsCapturedExactlyAndAGoneOneGivesNothing) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    const QRect rect(500, 300, 90, 70);
    const QImage pattern = testing_support::TestPattern(rect.size());
    const std::uint32_t window = client.ShowWindow(rect, pattern);
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WaitUntil([&] { return client.GrabRoot(rect) == pattern; }));

    const QImage captured = ScreenGrabber::CaptureWindowImage(window);
    EXPECT_EQ(captured.format(), QImage::Format_ARGB32);
    EXPECT_EQ(captured.convertToFormat(QImage::Format_RGB32), pattern);
    EXPECT_EQ(ScreenGrabber::BytesToBitmap(ScreenGrabber::CaptureWindowPng(std::int32_t(window)))
                  .convertToFormat(QImage::Format_RGB32),
              pattern);

    xcb_unmap_window(client.Connection(), window);
    client.Sync();
    EXPECT_TRUE(ScreenGrabber::CaptureWindowImage(window).isNull()) << "unmapped";
    client.DestroyWindow(window);
    client.Sync();
    EXPECT_TRUE(ScreenGrabber::CaptureWindowImage(window).isNull()) << "destroyed";
    EXPECT_TRUE(ScreenGrabber::CaptureWindowPng(std::int32_t(window)).isEmpty());
}

// A compositor keeps each window's pixels in a pixmap of its own; the grab takes those, so what
// lies in front of the window is not in its picture.
TEST(ScreenGrabberX11, ARedirectedWindowIsTakenFromItsOwnPixmap) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    xcb_connection_t* c = client.Connection();
    const xcb_query_extension_reply_t* composite = xcb_get_extension_data(c, &xcb_composite_id);
    if (!composite || !composite->present)
        GTEST_SKIP() << "the server has no Composite";
    std::free(xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr));
    const QRect rect(700, 300, 80, 60);
    const QImage pattern = testing_support::TestPattern(rect.size());
    const std::uint32_t window = client.ShowWindow(rect, pattern);
    ASSERT_NE(window, 0u);
    // Redirected by hand, as a compositor does it: the screen no longer shows the window.
    xcb_composite_redirect_window(c, window, XCB_COMPOSITE_REDIRECT_MANUAL);
    client.Paint(window, pattern);
    const QImage onScreen = client.GrabRoot(rect);
    ASSERT_NE(onScreen, pattern);
    EXPECT_EQ(ScreenGrabber::CaptureWindowImage(window).convertToFormat(QImage::Format_RGB32), pattern);
    xcb_composite_unredirect_window(c, window, XCB_COMPOSITE_REDIRECT_MANUAL);
    client.DestroyWindow(window);
    client.Sync();
}
