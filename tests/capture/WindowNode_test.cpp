/*
 * Builds trees of window descriptions by hand and turns them into nodes with WindowNode::Create,
 * so no X server is needed. The tests then check which windows are kept and how they are linked,
 * which node a point finds, and how a maximised window is clipped to its monitor. Hit tests expect
 * children in front-to-back order, so the order in the sample matters. Monitors are replaced
 * through a static setting of ScreenCapture, which the test that uses it puts back.
 */
#include "capture/editor/WindowNode.h"
#include "platform/x11/ScreenCapture.h"

#include <gtest/gtest.h>

using capture::WindowNode;
using platform::x11::Monitor;
using platform::x11::ScreenCapture;
using platform::x11::WindowInfo;
using platform::x11::WindowState;

namespace {

// The defaults give a visible window without children. Bounds are in desktop coordinates for
// children too, not relative to the parent.
WindowInfo Window(std::uint32_t handle, QRect bounds, std::vector<WindowInfo> children = {}, bool visible = true) {
    WindowInfo w;
    w.Handle = handle;
    w.Bounds = bounds;
    w.Visible = visible;
    w.Children = std::move(children);
    return w;
}

// A top-level window 1 with, front to back: 2 (holding 3), an invisible 4 (holding a visible 5),
// 6 with empty bounds, and 7, which overlaps 2.
WindowInfo Sample() {
    return Window(1, QRect(0, 0, 400, 300),
                  {Window(2, QRect(10, 10, 100, 100), {Window(3, QRect(20, 20, 30, 30))}),
                   Window(4, QRect(200, 10, 50, 50), {Window(5, QRect(210, 20, 10, 10))}, false),
                   Window(6, QRect(0, 0, 0, 0)),
                   Window(7, QRect(50, 50, 200, 200))});
}

// Lets a table of cases write "no window" as 0, so no sample window may have that handle.
std::uint32_t HandleOf(const WindowNode* node) { return node ? node->Window().Handle : 0; }

} // namespace

TEST(WindowNode, CreateKeepsVisibleWindowsInOrderWithParentsAndRoot) {
    const auto root = WindowNode::Create(Sample());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(root->Root(), root.get());
    EXPECT_EQ(root->Bounds(), QRect(0, 0, 400, 300));

    // The invisible window goes with its whole subtree; the empty one goes too.
    ASSERT_EQ(root->Children().size(), 2u);
    // Plain pointers into the tree: the nodes are held by their parents' lists, so these are good
    // only while root lives.
    const WindowNode* first = root->Children()[0].get();
    const WindowNode* second = root->Children()[1].get();
    EXPECT_EQ(HandleOf(first), 2u);
    EXPECT_EQ(HandleOf(second), 7u);
    EXPECT_EQ(first->Parent(), root.get());
    EXPECT_EQ(second->Parent(), root.get());

    ASSERT_EQ(first->Children().size(), 1u);
    const WindowNode* grandchild = first->Children()[0].get();
    EXPECT_EQ(HandleOf(grandchild), 3u);
    EXPECT_EQ(grandchild->Parent(), first);
    // Two levels down, Root() has to go on past the parent to the top.
    EXPECT_EQ(grandchild->Root(), root.get());
    EXPECT_EQ(grandchild->Bounds(), QRect(20, 20, 30, 30));
}

TEST(WindowNode, CreateRejectsInvisibleOrEmptyWindows) {
    EXPECT_EQ(WindowNode::Create(Window(1, QRect(0, 0, 10, 10), {}, false)), nullptr);
    EXPECT_EQ(WindowNode::Create(Window(1, QRect(0, 0, 0, 0))), nullptr);
    // One side of zero is enough to make a window empty; the smallest that is kept is 1 x 1.
    EXPECT_EQ(WindowNode::Create(Window(1, QRect(30, 40, 0, 5))), nullptr);
    EXPECT_NE(WindowNode::Create(Window(1, QRect(30, 40, 1, 1))), nullptr);
}

TEST(WindowNode, FindAtDeepEntersTheFrontmostChildThatHoldsThePoint) {
    const auto root = WindowNode::Create(Sample());
    ASSERT_NE(root, nullptr);
    struct Case {
        QPoint point;
        bool deep;
        std::uint32_t expected; // 0: none
    };
    // Window 2 covers x from 10 to 109, so 110 is the first column outside it and falls to 7,
    // which covers 50 to 249. With deep false the answer is the top-level window or nothing.
    const Case cases[] = {
        {{25, 25}, true, 3},   // innermost
        {{25, 25}, false, 1},  // the top-level window only
        {{15, 15}, true, 2},   // in 2 but not in 3
        {{60, 60}, true, 2},   // 2 and 7 overlap: 2 is in front
        {{60, 60}, false, 1},
        {{110, 60}, true, 7},  // right edge of 2 is outside it
        {{215, 25}, true, 1},  // where the invisible 4 and its child were
        {{399, 299}, true, 1}, // last pixel inside
        {{400, 10}, true, 0},  // right edge is outside
        {{10, 300}, false, 0}, // bottom edge is outside
        {{-1, 5}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y() << " deep " << c.deep);
        EXPECT_EQ(HandleOf(root->FindAt(c.point, c.deep)), c.expected);
    }
}

TEST(WindowNode, ChildOutsideItsParentIsNotFound) {
    const auto root = WindowNode::Create(Window(1, QRect(0, 0, 100, 100), {Window(2, QRect(90, 90, 50, 50))}));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(HandleOf(root->FindAt({95, 95}, true)), 2u);
    // The point is inside the child, which covers 90 to 139, but outside the parent, which ends at
    // 99. The search never gets to a child unless the parent holds the point.
    EXPECT_EQ(root->FindAt({120, 120}, true), nullptr);
}

TEST(WindowNode, VisibleBoundsClipsAMaximisedWindowToItsMonitor) {
    // A 1280 x 1024 monitor left of a 1920 x 1080 primary one.
    ScreenCapture::SetMonitorsForTesting(QList<Monitor>{
        {QRect(-1280, 0, 1280, 1024), QRect(-1280, 0, 1280, 1024), false},
        {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), true},
    });
    struct Case {
        const char* name;
        QRect bounds;
        WindowState state;
        QRect expected;
    };
    // Clipping uses a monitor's first rectangle: the primary keeps its full height of 1080 and not
    // the 1040 of the second. A window across two monitors keeps the part on the one holding most
    // of it. From -1000 to 100, that is 1000 columns on the left against 100 on the primary, so
    // the result is 1000 wide.
    const Case cases[] = {
        {"maximised on the primary, frame past its edges", QRect(-4, -4, 1928, 1088), WindowState::Maximized,
         QRect(0, 0, 1920, 1080)},
        {"maximised on the left monitor", QRect(-1284, -4, 1288, 1032), WindowState::Maximized,
         QRect(-1280, 0, 1280, 1024)},
        {"mostly on the left monitor", QRect(-1000, 100, 1100, 200), WindowState::Maximized,
         QRect(-1000, 100, 1000, 200)},
        {"not maximised: bounds as they are", QRect(-4, -4, 1928, 1088), WindowState::Normal,
         QRect(-4, -4, 1928, 1088)},
        {"reaching past the desktop's corner", QRect(1900, 1070, 100, 100), WindowState::Maximized,
         QRect(1900, 1070, 20, 10)},
        {"on no monitor at all", QRect(-1280, 1030, 100, 40), WindowState::Maximized, QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowInfo info = Window(1, c.bounds);
        info.State = c.state;
        const auto node = WindowNode::Create(info);
        // A node is made even for the window on no monitor: Create looks at its own size, and only
        // VisibleBounds comes out empty.
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->VisibleBounds(), c.expected);
        // Clipping gives a separate answer and leaves the stored bounds as they were.
        EXPECT_EQ(node->Bounds(), c.bounds);
    }
    // Ends the use of the made-up monitors, which would otherwise reach later tests in the same
    // process.
    ScreenCapture::SetMonitorsForTesting(std::nullopt);
}
