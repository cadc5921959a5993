/*
 * Creates windows through a separate X client, takes a snapshot with GetTopLevelWindows and
 * compares it with what that client reads back from the server. Mapped windows go through
 * WaitManaged before the snapshot is checked for them, because a window manager handles map
 * requests in its own time. The display may hold other windows too, so the tests find their own by
 * handle and compare positions in the list only with each other.
 */
#include "platform/x11/WindowManager.h"
#include "tests/support/X11TestClient.h"

#include <atomic>
#include <cstdint>
#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

using platform::x11::WindowInfo;
using platform::x11::WindowManager;
using platform::x11::WindowState;
using testing_support::X11TestClient;

namespace {

// Searches the top level only, not Children. The result points into the given vector, so it is
// good only while that snapshot lives. When nothing matches, index is left as it was.
const WindowInfo* FindTop(const std::vector<WindowInfo>& windows, std::uint32_t handle,
                          std::size_t* index = nullptr) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (windows[i].Handle == handle) {
            if (index)
                *index = i;
            return &windows[i];
        }
    }
    return nullptr;
}

// Makes failed bounds checks readable: QRect(100, 100, 300, 200) becomes "(100,100 300x200)".
QString Describe(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

TEST(WindowManagerX11, ListsClientsFrontToBackWithScreenBoundsAndChildren) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    const std::uint32_t back = client.CreateTopLevel(QRect(100, 100, 300, 200));
    const std::uint32_t child = client.CreateChild(back, QRect(10, 20, 50, 40));
    // Made later, so stacked above the first child; it holds a grandchild.
    const std::uint32_t upper = client.CreateChild(back, QRect(40, 30, 50, 40));
    const std::uint32_t grandchild = client.CreateChild(upper, QRect(5, 6, 10, 12));
    const std::uint32_t hiddenChild = client.CreateChild(back, QRect(70, 20, 50, 40));
    // Still a child of back in the X tree, but unmapped, so the count of two children below shows
    // that such windows are left out.
    xcb_unmap_window(client.Connection(), hiddenChild);
    client.Map(back);
    // Waiting before front is even created keeps the window manager from taking the two windows on
    // in the other order, which would upset the stacking check.
    ASSERT_TRUE(client.WaitManaged({back}));
    // Mapped later, so stacked above the first.
    const std::uint32_t front = client.CreateTopLevel(QRect(600, 150, 200, 100));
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
    // A lower index is nearer the front. X itself reports siblings from bottom to top, so the
    // snapshot has to turn that order round.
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

    // The mapped children, front to back, in screen coordinates.
    const QPoint inside = client.ScreenRect(back).topLeft();
    // Stops the test on a wrong count, since the indexing below needs both entries.
    ASSERT_EQ(backInfo->Children.size(), 2u);
    const WindowInfo& first = backInfo->Children[0];
    const WindowInfo& second = backInfo->Children[1];
    EXPECT_EQ(first.Handle, upper);
    EXPECT_EQ(first.Bounds, QRect(inside + QPoint(40, 30), QSize(50, 40)));
    EXPECT_EQ(second.Handle, child);
    EXPECT_EQ(second.Bounds, QRect(inside + QPoint(10, 20), QSize(50, 40)));
    EXPECT_TRUE(second.Children.empty());
    ASSERT_EQ(first.Children.size(), 1u);
    EXPECT_EQ(first.Children[0].Handle, grandchild);
    EXPECT_EQ(first.Children[0].Bounds, client.ScreenRect(grandchild));
    // Offsets add up through the levels: upper sits at (40,30) in back and grandchild at (5,6) in
    // upper, which gives (45,36) from the inside of back.
    EXPECT_EQ(first.Children[0].Bounds, QRect(inside + QPoint(45, 36), QSize(10, 12)));
    for (const WindowInfo* w : {&first, &second, &first.Children[0]})
        EXPECT_TRUE(w->Visible);

    client.DestroyWindow(front);
    client.DestroyWindow(back);
}

TEST(WindowManagerX11, ReportsMaximisedState) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    // Maximising is carried out by the window manager, so without one the test stops here with a
    // failure.
    ASSERT_TRUE(client.HasWindowManager());
    const std::uint32_t w = client.CreateTopLevel(QRect(50, 60, 200, 150));
    client.Map(w);
    ASSERT_TRUE(client.WaitManaged({w}));
    ASSERT_TRUE(client.Maximize(w));

    const auto windows = WindowManager::Default().GetTopLevelWindows();
    ASSERT_TRUE(windows.has_value());
    const WindowInfo* info = FindTop(*windows, w);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetWindowState(), WindowState::Maximized);
    // The maximised size depends on the screen and the window manager, so the expected bounds are
    // read back, not written as numbers.
    EXPECT_EQ(info->Bounds, client.FrameRect(w));
    client.DestroyWindow(w);
}

TEST(WindowManagerX11, UnmappedAndDestroyedWindowsAreNotListed) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    // This one exists on the server but is never mapped; the other is mapped first, so that only
    // its destruction can keep it off the list.
    const std::uint32_t unmapped = client.CreateTopLevel(QRect(10, 10, 100, 100));
    const std::uint32_t destroyed = client.CreateTopLevel(QRect(20, 20, 100, 100));
    client.Map(destroyed);
    ASSERT_TRUE(client.WaitManaged({destroyed}));
    // Checked before and after, so that the later false answer is known to come from the
    // destruction.
    EXPECT_TRUE(WindowManager::IsValid(destroyed));
    client.DestroyWindow(destroyed);
    EXPECT_FALSE(WindowManager::IsValid(destroyed));

    const auto windows = WindowManager::Default().GetTopLevelWindows();
    ASSERT_TRUE(windows.has_value());
    EXPECT_EQ(FindTop(*windows, unmapped), nullptr);
    EXPECT_EQ(FindTop(*windows, destroyed), nullptr);
    client.DestroyWindow(unmapped);
}

// In X, a window's children and its geometry come from separate requests, so a window named in one
// reply can be gone before the next is asked for. Such a loss must not cost the whole list or
// disturb the entry of a window that stays.
TEST(WindowManagerX11, WindowsComingAndGoingDuringTheSnapshotDoNotBreakIt) {
    X11TestClient steady;
    ASSERT_TRUE(steady.Ok());
    const std::uint32_t kept = steady.CreateTopLevel(QRect(300, 300, 200, 200));
    steady.CreateChild(kept, QRect(10, 10, 50, 50));
    steady.Map(kept);
    ASSERT_TRUE(steady.WaitManaged({kept}));

    std::atomic<bool> stop = false;
    std::thread churn([&stop] {
        // The thread has a client of its own, so the two threads share only the atomic flag.
        X11TestClient client;
        while (!stop) {
            std::vector<std::uint32_t> windows;
            // Each round makes 20 top-level windows with 3 children each, 80 in all, and then
            // destroys them through their parents.
            for (int i = 0; i < 20; ++i) {
                const std::uint32_t w = client.CreateTopLevel(QRect(10 * i, 10 * i, 100, 100));
                for (int c = 0; c < 3; ++c)
                    client.CreateChild(w, QRect(5 * c, 5, 20, 20));
                client.Map(w);
                windows.push_back(w);
            }
            // Sends the creations and maps off before any destroy is queued, giving a snapshot the
            // chance to meet these windows alive.
            client.Flush();
            for (std::uint32_t w : windows)
                xcb_destroy_window(client.Connection(), w);
            client.Sync();
        }
    });
    // Whether a window vanishes in the middle of a snapshot is a matter of timing, so many
    // snapshots are taken.
    for (int i = 0; i < 30; ++i) {
        const auto windows = WindowManager::Default().GetTopLevelWindows();
        ASSERT_TRUE(windows.has_value());
        // The window that stays is listed every time, with its child.
        const WindowInfo* info = FindTop(*windows, kept);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->Children.size(), 1u);
    }
    // Must come before join(), as the thread's loop ends only on this flag. The flag is read
    // between rounds, so the round under way still destroys its windows.
    stop = true;
    churn.join();
    steady.DestroyWindow(kept);
}

// No value means the display could not be asked, which callers can tell apart from an empty list.
TEST(WindowManagerX11, UnreachableDisplayGivesNoList) {
    EXPECT_FALSE(WindowManager::Default().GetTopLevelWindows(":9999").has_value());
}

// A window that draws its own decorations and shadows declares the shadow margins; its bounds
// are the visible window without them. A window without the property keeps its frame's bounds.
TEST(WindowManagerX11, ClientSideShadowMarginsAreTakenOff) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    const std::uint32_t shadowed = client.CreateTopLevel(QRect(100, 100, 300, 200));
    const std::uint32_t plain = client.CreateTopLevel(QRect(500, 100, 300, 200));
    const std::uint32_t broken = client.CreateTopLevel(QRect(100, 400, 300, 200));
    const std::uint32_t extents = client.Atom("_GTK_FRAME_EXTENTS");
    // The length passed to xcb counts 32-bit items, not bytes, so four margins give 4. The
    // property is set before the windows are mapped, so it is already there when they are first
    // shown.
    const auto setExtents = [&](std::uint32_t window, std::vector<std::uint32_t> values) {
        xcb_change_property(client.Connection(), XCB_PROP_MODE_REPLACE, window, extents, XCB_ATOM_CARDINAL,
                            32, static_cast<std::uint32_t>(values.size()), values.data());
    };
    setExtents(shadowed, {10, 20, 5, 15}); // left, right, top, bottom
    // 200 + 200 taken off a width of 300 would leave -100, so the margins are ignored and the
    // frame's bounds are expected.
    setExtents(broken, {200, 200, 0, 0});  // wider than the window: not trusted
    for (const std::uint32_t w : {shadowed, plain, broken})
        client.Map(w);
    ASSERT_TRUE(client.WaitManaged({shadowed, plain, broken}));

    const auto windows = WindowManager::Default().GetTopLevelWindows();
    ASSERT_TRUE(windows.has_value());
    const WindowInfo* shadowedInfo = FindTop(*windows, shadowed);
    const WindowInfo* plainInfo = FindTop(*windows, plain);
    const WindowInfo* brokenInfo = FindTop(*windows, broken);
    ASSERT_TRUE(shadowedInfo && plainInfo && brokenInfo);
    // adjusted() takes left, top, right, bottom, while the property holds left, right, top,
    // bottom. Right and bottom are negative to move those edges inwards: 300x200 shrinks to
    // 270x180, with its corner moved by (10,5).
    const QRect visible = client.ScreenRect(shadowed).adjusted(10, 5, -20, -15);
    EXPECT_EQ(shadowedInfo->Bounds, visible) << Describe(shadowedInfo->Bounds).toStdString();
    EXPECT_EQ(plainInfo->Bounds, client.FrameRect(plain)) << Describe(plainInfo->Bounds).toStdString();
    EXPECT_EQ(brokenInfo->Bounds, client.FrameRect(broken)) << Describe(brokenInfo->Bounds).toStdString();
    for (const std::uint32_t w : {shadowed, plain, broken})
        client.DestroyWindow(w);
    client.Sync();
}
