// Hiding the owner window on a real X server with a window manager: out of a screenshot taken
// inside the scope, back afterwards in front, focused and with its window state.
#include "capture/tools/OwnerScope.h"
#include "platform/x11/ScreenCapture.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"
#include "OwnerTestWindow.h"
#include "tests/support/PixelCount.h"

#include <QApplication>
#include <QWindow>
#include <gtest/gtest.h>

using capture::OwnerScope;
using platform::x11::ScreenCapture;
using testing_support::WaitUntil;

using capture::testing::OwnerColour;
using capture::testing::OwnerWindow;
using testing_support::PixelsOf;

namespace {



bool HasFocus(const testing_support::X11TestClient& client, const QWidget& window) {
    return client.FocusedWindow() == window.winId() && QApplication::activeWindow() == &window;
}

TEST(OwnerScopeX11, HiddenOwnerIsNotInTheScreenshotAndComesBackInFrontAndFocused) {
    testing_support::X11TestClient client;
    ASSERT_TRUE(client.Ok());
    // The owner with the window manager's frame around it lies well inside this.
    const QRect surroundings(120, 120, 480, 360);
    const QImage empty = ScreenCapture::CaptureRectangle(surroundings);
    OwnerWindow owner;
    owner.setGeometry(200, 200, 320, 200);
    owner.show();
    ASSERT_TRUE(WaitUntil([&] { return owner.Shows(); }));
    const QRect area = owner.OnScreen();
    ASSERT_TRUE(surroundings.contains(owner.frameGeometry()));
    ASSERT_NE(ScreenCapture::CaptureRectangle(surroundings), empty);

    std::uint32_t other = 0;
    {
        auto scope = OwnerScope::HideOwnerScope(&owner);
        EXPECT_EQ(ScreenCapture::CaptureRectangle(surroundings), empty)
            << "the owner or its frame is in the screenshot";
        // Another program's window takes the owner's place and the focus meanwhile.
        QImage blue(area.size(), QImage::Format_RGB32);
        blue.fill(Qt::blue);
        other = client.ShowWindow(area, blue, false);
        ASSERT_NE(other, 0u);
        client.Focus(other);
    }
    EXPECT_TRUE(WaitUntil([&] { return owner.Shows(); })) << "the owner is not in front";
    EXPECT_TRUE(WaitUntil([&] { return HasFocus(client, owner); })) << "the owner is not active";
    EXPECT_EQ(owner.OnScreen(), area);
    client.DestroyWindow(other);
}

TEST(OwnerScopeX11, MaximisedOwnerComesBackMaximised) {
    OwnerWindow owner;
    owner.resize(300, 200);
    owner.showMaximized();
    ASSERT_TRUE(WaitUntil([&] { return owner.isMaximized() && owner.width() > 300 && owner.Shows(); }));
    const QRect maximised = owner.frameGeometry();

    auto scope = OwnerScope::HideOwnerScope(&owner);
    EXPECT_EQ(PixelsOf(ScreenCapture::CaptureRectangle(maximised), OwnerColour.rgb()), 0);
    scope.reset();

    EXPECT_TRUE(WaitUntil([&] { return owner.Shows() && owner.frameGeometry() == maximised; }))
        << "back at " << owner.frameGeometry().width() << "x" << owner.frameGeometry().height();
    EXPECT_TRUE(owner.isMaximized());
}

} // namespace
