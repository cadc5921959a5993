/*
 * Runs the window tree against a live X server, with the real enumerator and the default choice of
 * own windows. A separate test client provides two foreign top-level windows and a child, while a
 * QWidget plays our own window. Each window must be known to the desktop before the tree is
 * requested, since the tree is a snapshot. The published list is then checked for contents,
 * stacking order, parent links and bounds.
 */
#include "capture/editor/WindowTree.h"
#include "platform/x11/WindowManager.h"
#include "tests/platform/WindowTestClient.h"

#include <QCoreApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

using capture::WindowNode;
using capture::WindowTree;
using platform::x11::WindowInfo;
using platform::x11::WindowManager;
using testsupport::WindowTestClient;

namespace {

bool Lists(const std::vector<WindowInfo>& windows, std::uint32_t handle) {
    return std::any_of(windows.begin(), windows.end(), [&](const WindowInfo& w) { return w.Handle == handle; });
}

// Gives -1 when the handle is not among the top-level nodes; children are not searched. A smaller
// index means nearer the front.
std::ptrdiff_t IndexOf(const WindowNode::List& nodes, std::uint32_t handle) {
    const auto it = std::find_if(nodes.begin(), nodes.end(), [&](const auto& n) { return n->Window().Handle == handle; });
    return it == nodes.end() ? -1 : it - nodes.begin();
}

} // namespace

TEST(WindowTreeX11, PublishedTreeHoldsForeignWindowsAndNotOurOwn) {
    WindowTestClient client;
    ASSERT_TRUE(client.Ok());
    const xcb_window_t back = client.CreateTopLevel(QRect(200, 200, 400, 300));
    const xcb_window_t child = client.CreateChild(back, QRect(30, 40, 100, 80));
    client.Map(back);
    // The back window has to be managed before the front one is created and mapped, so that the
    // stacking order compared below is settled by the order of mapping.
    ASSERT_TRUE(client.WaitManaged({back}));
    const xcb_window_t front = client.CreateTopLevel(QRect(700, 200, 200, 200));
    client.Map(front);
    ASSERT_TRUE(client.WaitManaged({front}));

    QWidget own;
    own.setGeometry(1000, 500, 200, 150);
    own.show();
    const auto ownHandle = static_cast<std::uint32_t>(own.winId());
    // Our window must be on the desktop's list for its absence from the tree to mean anything.
    ASSERT_TRUE(WindowTestClient::WaitFor([&] {
        QCoreApplication::processEvents();
        const auto windows = WindowManager::Default().GetTopLevelWindows();
        // A failed query gives no list and counts as not yet, so the wait tries again.
        return windows && Lists(*windows, ownHandle);
    }));

    auto context = std::make_unique<QObject>();
    std::optional<WindowNode::List> tree;
    // Neither own windows nor an enumerator are passed, so leaving out our widget is up to the
    // defaults.
    WindowTree::BeginEnumerateWindows(context.get(), [&](WindowNode::List nodes) { tree = std::move(nodes); });
    ASSERT_TRUE(WindowTestClient::WaitFor([&] {
        // The result is delivered through this thread's event queue; without pumping it here the
        // wait could never succeed.
        QCoreApplication::processEvents();
        return tree.has_value();
    }));

    EXPECT_EQ(IndexOf(*tree, ownHandle), -1);
    const std::ptrdiff_t backIndex = IndexOf(*tree, back);
    const std::ptrdiff_t frontIndex = IndexOf(*tree, front);
    // Both indexes must be valid before they are compared, as -1 would pass for frontmost, and
    // before one is used to index the list.
    ASSERT_GE(backIndex, 0);
    ASSERT_GE(frontIndex, 0);
    EXPECT_LT(frontIndex, backIndex);

    // Points into the tree, so the tree must stay unchanged while this is in use.
    const WindowNode* backNode = (*tree)[backIndex].get();
    // The position is asked of the client instead of being added up from the offset (30, 40), so
    // it holds wherever the window's client area really lies.
    const QPoint inChild = client.ScreenRect(child).center();
    const WindowNode* deep = WindowTree::FindWindowNode(*tree, inChild, true);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->Window().Handle, child);
    EXPECT_EQ(deep->Parent(), backNode);
    EXPECT_EQ(deep->Bounds(), client.ScreenRect(child));
    EXPECT_EQ(WindowTree::FindWindowNode(*tree, inChild, false), backNode);
    EXPECT_EQ(backNode->VisibleBounds(), QRect(200, 200, 400, 300));

    client.Destroy(front);
    client.Destroy(back);
}
