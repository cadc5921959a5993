/*
 * Checks screen capture and window activation where no X server is reachable: the virtual bounds
 * are computed from monitor lists put in by the test, a grab falls back to black, and activation
 * reports failure.
 */
#include "platform/x11/ScreenCapture.h"
#include "platform/x11/WindowHelper.h"
#include "platform/x11/X11Connection.h"

#include <QWidget>
#include <gtest/gtest.h>

using platform::x11::Monitor;
using platform::x11::ScreenCapture;

namespace {
// Replaces the process-wide monitor list for one scope. The destructor removes the replacement
// even when an assertion leaves the test early.
struct MonitorOverride {
    explicit MonitorOverride(QList<Monitor> monitors) { ScreenCapture::SetMonitorsForTesting(std::move(monitors)); }
    ~MonitorOverride() { ScreenCapture::SetMonitorsForTesting(std::nullopt); }
};
} // namespace

TEST(ScreenCapture, VirtualBoundsAreTheBoundingBoxOfAllMonitors) {
    struct Case {
        const char* name;
        QList<Monitor> monitors;
        QRect expected;
    };
    // In the second case x runs from -1280 to 1920, which is 3200, and the lower edge is 200 +
    // 1024 = 1224. In the third, y runs from -900 to 1080, which is 1980. The second rectangle of
    // a monitor plays no part and may be empty.
    const Case cases[] = {
        {"one monitor", {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1050), true}}, QRect(0, 0, 1920, 1080)},
        {"a smaller monitor left of the primary",
         {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), true},
          {QRect(-1280, 200, 1280, 1024), QRect(-1280, 200, 1280, 994), false}},
         QRect(-1280, 0, 3200, 1224)},
        {"a monitor above and one to the right",
         {{QRect(0, 0, 1920, 1080), QRect(), true},
          {QRect(300, -900, 1600, 900), QRect(), false},
          {QRect(1920, 100, 1024, 768), QRect(), false}},
         QRect(0, -900, 2944, 1980)},
        {"no monitors", {}, QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonitorOverride layout(c.monitors);
        EXPECT_EQ(ScreenCapture::Monitors().size(), c.monitors.size());
        EXPECT_EQ(ScreenCapture::GetVirtualScreenBounds(), c.expected);
    }
}

TEST(ScreenCapture, WithoutAnXServerTheGrabIsBlackOfTheRequestedSize) {
    // With a server present the grab would hold real pixels, so the test stops here instead of
    // comparing them with black.
    ASSERT_FALSE(platform::x11::X11Connection::Available());
    const QRect rects[] = {QRect(0, 0, 31, 17), QRect(-1280, -5, 64, 8)};
    for (const QRect& rect : rects) {
        const QImage image = ScreenCapture::CaptureRectangle(rect);
        ASSERT_EQ(image.size(), rect.size());
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(image.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
    }
    EXPECT_TRUE(ScreenCapture::CaptureRectangle(QRect()).isNull());
}

TEST(WindowHelper, ForceForegroundNeedsANativeWindow) {
    EXPECT_FALSE(platform::x11::WindowHelper::ForceForeground(nullptr));
    // Never shown, so no native window has been created for it to activate.
    QWidget never;
    EXPECT_FALSE(platform::x11::WindowHelper::ForceForeground(&never));
}
