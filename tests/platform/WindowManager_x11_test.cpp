#include "platform/x11/WindowManager.h"
#include "tests/platform/WindowTestClient.h"

#include <gtest/gtest.h>

using platform::x11::WindowInfo;
using platform::x11::WindowManager;
using platform::x11::WindowState;
using testsupport::WindowTestClient;

namespace {

const WindowInfo* FindTop(const std::vector<WindowInfo>& windows, std::uint32_t handle, std::size_t* index = nullptr) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].Handle == handle) {
            if (index)
                *index = i;
            return &windows[i];
        }
    }
    return nullptr;
}

QString Describe(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

TEST(WindowManagerX11, ListsClientsFrontToBackWithScreenBoundsAndChildren) {
    WindowTestClient client;
    ASSERT_TRUE(client.Ok());
    const xcb_window_t back = client.CreateTopLevel(QRect(100, 100, 300, 200));
    const xcb_window_t child = client.CreateChild(back, QRect(10, 20, 50, 40));
    const xcb_window_t hiddenChild = client.CreateChild(back, QRect(70, 20, 50, 40));
    xcb_unmap_window(client.Connection(), hiddenChild);
    client.Map(back);
    ASSERT_TRUE(client.WaitManaged({back}));
    // Mapped later, so stacked above the first.
    const xcb_window_t front = client.CreateTopLevel(QRect(600, 150, 200, 100));
    client.Map(front);
    ASSERT_TRUE(client.WaitManaged({front}));

    const auto windows = WindowManager::Default().GetTopLevelWindows();
    ASSERT_TRUE(windows.has_value());
    std::size_t backIndex = 0;
    std::size_t frontIndex = 0;
    const WindowInfo* backInfo = FindTop(*windows, back, &backIndex);
    const WindowInfo* frontInfo = FindTop(*windows, front, &frontIndex);
    ASSERT_NE(backInfo, nullptr);
    ASSERT_NE(frontInfo, nullptr);
    EXPECT_LT(frontIndex, backIndex);

    for (const auto& [handle, info] : {std::pair{back, backInfo}, std::pair{front, frontInfo}}) {
        SCOPED_TRACE(handle);
        EXPECT_TRUE(info->Visible);
        EXPECT_EQ(info->State, WindowState::Normal);
        // The window manager framed it, so the frame was looked through.
        if (client.HasWindowManager()) {
            EXPECT_NE(info->Frame, info->Handle);
        }
        // The bounds are the frame's as any client sees them, and hold the client's inside.
        EXPECT_EQ(info->Bounds, client.FrameRect(handle)) << Describe(info->Bounds).toStdString();
        EXPECT_TRUE(info->Bounds.contains(client.ScreenRect(handle)));
    }
    // Undecorated and placed where it asked: the frame is exactly the window.
    EXPECT_EQ(backInfo->Bounds, QRect(100, 100, 300, 200)) << Describe(backInfo->Bounds).toStdString();

    // Children front to back: the child made last is on top.
    ASSERT_EQ(backInfo->Children.size(), 2u);
    const WindowInfo& hidden = backInfo->Children[0];
    const WindowInfo& shown = backInfo->Children[1];
    EXPECT_EQ(hidden.Handle, hiddenChild);
    EXPECT_FALSE(hidden.Visible);
    EXPECT_EQ(shown.Handle, child);
    EXPECT_TRUE(shown.Visible);
    const QRect clientInside = client.ScreenRect(back);
    EXPECT_EQ(shown.Bounds, QRect(clientInside.topLeft() + QPoint(10, 20), QSize(50, 40)));
    EXPECT_EQ(shown.Bounds, client.ScreenRect(child));

    client.Destroy(front);
    client.Destroy(back);
}

TEST(WindowManagerX11, ReportsMaximisedState) {
    WindowTestClient client;
    ASSERT_TRUE(client.Ok());
    ASSERT_TRUE(client.HasWindowManager());
    const xcb_window_t w = client.CreateTopLevel(QRect(50, 60, 200, 150));
    client.Map(w);
    ASSERT_TRUE(client.WaitManaged({w}));
    ASSERT_TRUE(client.Maximize(w));

    const auto windows = WindowManager::Default().GetTopLevelWindows();
    ASSERT_TRUE(windows.has_value());
    const WindowInfo* info = FindTop(*windows, w);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetWindowState(), WindowState::Maximized);
    EXPECT_EQ(info->Bounds, client.FrameRect(w));
    client.Destroy(w);
}

TEST(WindowManagerX11, UnmappedAndDestroyedWindowsAreNotListed) {
    WindowTestClient client;
    ASSERT_TRUE(client.Ok());
    const xcb_window_t unmapped = client.CreateTopLevel(QRect(10, 10, 100, 100));
    const xcb_window_t destroyed = client.CreateTopLevel(QRect(20, 20, 100, 100));
    client.Map(destroyed);
    ASSERT_TRUE(client.WaitManaged({destroyed}));
    EXPECT_TRUE(WindowManager::IsValid(destroyed));
    client.Destroy(destroyed);
    EXPECT_FALSE(WindowManager::IsValid(destroyed));

    const auto windows = WindowManager::Default().GetTopLevelWindows();
    ASSERT_TRUE(windows.has_value());
    EXPECT_EQ(FindTop(*windows, unmapped), nullptr);
    EXPECT_EQ(FindTop(*windows, destroyed), nullptr);
    client.Destroy(unmapped);
}

TEST(WindowManagerX11, UnreachableDisplayGivesNoList) {
    EXPECT_FALSE(WindowManager::Default().GetTopLevelWindows(":9999").has_value());
}
