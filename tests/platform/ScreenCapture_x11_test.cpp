#include "platform/x11/ScreenCapture.h"
#include "platform/x11/X11Connection.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

using platform::x11::ScreenCapture;

TEST(ScreenCaptureX11, VirtualBoundsCoverEveryScreen) {
    ASSERT_TRUE(platform::x11::X11Connection::Available());
    const QRect bounds = ScreenCapture::GetVirtualScreenBounds();
    ASSERT_FALSE(bounds.isEmpty());
    for (const QScreen* screen : QGuiApplication::screens())
        EXPECT_TRUE(bounds.contains(screen->geometry())) << screen->name().toStdString();
}
