/*
 * Checks the window tree on made-up windows, with no real desktop needed. The static steps come
 * first: building nodes, finding the node under a point and mapping screen rectangles to the
 * overlay, each compared with worked-out values. The asynchronous enumeration follows, with a
 * lambda in place of the real enumerator, so a test decides what is found, when it is found and
 * whether it fails. Results reach the test thread as queued events, so nothing is published until
 * a test pumps them through the helpers below.
 */
#include "capture/editor/WindowTree.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QThreadPool>
#include <future>
#include <gtest/gtest.h>
#include <memory>

using capture::WindowNode;
using capture::WindowTree;
using platform::x11::WindowInfo;

namespace {

// The frame handle is the window's handle plus 1000, so a test can name a window by either one:
// 1003 is the frame of window 3.
WindowInfo Window(std::uint32_t handle, QRect bounds, std::vector<WindowInfo> children = {}) {
    WindowInfo w;
    w.Handle = handle;
    w.Frame = handle + 1000;
    w.Bounds = bounds;
    w.Visible = true;
    w.Children = std::move(children);
    return w;
}

std::vector<std::uint32_t> Handles(const WindowNode::List& nodes) {
    std::vector<std::uint32_t> handles;
    for (const auto& node : nodes)
        handles.push_back(node->Window().Handle);
    return handles;
}

// Delivers queued calls and deferred deletes until done() holds; a bound keeps a lost
// publication from hanging the test.
bool ProcessEventsUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 10000 && !done(); ++i) {
        QCoreApplication::processEvents();
        // Qt's processEvents() does not deliver deferred deletes when no event loop is running, so
        // they are sent by hand. Without this an object released with deleteLater() would stay
        // among its parent's children and the wait would run out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    // Asked once more, so that a condition met in the last round counts as success and running out
    // of rounds gives false.
    return done();
}

// A single pass with no waiting. It is enough once the thread pool is idle, because everything the
// worker posted is then already in the queue.
void DeliverEverything() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(WindowTree, BuildNodesLeavesOutOwnAndRejectedWindows) {
    std::vector<WindowInfo> windows = {
        Window(1, QRect(0, 0, 100, 100)),
        Window(2, QRect(0, 0, 100, 100)),  // own, by handle
        Window(3, QRect(0, 0, 100, 100)),  // own, by its frame
        Window(4, QRect(0, 0, 100, 100)),  // own, by process id
        Window(5, QRect(0, 0, 0, 0)),      // empty
        Window(6, QRect(10, 10, 50, 50)),
    };
    // Indexes count from zero: windows[3] is handle 4 and windows[5] is handle 6. The latter has a
    // process id that differs from ours, so it has to stay.
    windows[3].ProcessId = 4242;
    windows[5].ProcessId = 77;
    WindowTree::OwnWindows own;
    own.handles = {2, 1003};
    own.processId = 4242;

    const WindowNode::List nodes = WindowTree::BuildNodes(windows, own);
    EXPECT_EQ(Handles(nodes), (std::vector<std::uint32_t>{1, 6}));

    // Windows that do not tell their process are kept even when we know ours.
    WindowTree::OwnWindows pidOnly;
    // With no handles given, 2 and 3 come back. Window 4 still goes by its process id and 5
    // because it is empty.
    pidOnly.processId = 4242;
    EXPECT_EQ(Handles(WindowTree::BuildNodes(windows, pidOnly)), (std::vector<std::uint32_t>{1, 2, 3, 6}));
}

TEST(WindowTree, FindWindowNodeTakesTheFrontmostTopLevelWindow) {
    std::vector<WindowInfo> windows = {
        Window(1, QRect(0, 0, 100, 100), {Window(11, QRect(10, 10, 20, 20))}),
        Window(2, QRect(50, 50, 100, 100), {Window(21, QRect(60, 60, 20, 20)), Window(22, QRect(120, 120, 20, 20))}),
    };
    const WindowNode::List nodes = WindowTree::BuildNodes(windows, {});
    struct Case {
        QPoint point;
        bool deep;
        // 0 stands for no node at all; no window in the list has that handle.
        std::uint32_t expected;
    };
    // A 100 pixel window starting at 50 covers 50 to 149, so (149, 60) still hits window 2 and
    // (150, 60) hits nothing. At (149, 60) neither child is under the point, so the deep search
    // answers with the parent.
    const Case cases[] = {
        {{15, 15}, true, 11},   {{15, 15}, false, 1},
        {{65, 65}, true, 1},    // 1 is in front: the child of 2 behind it is not reached
        {{65, 65}, false, 1},   {{125, 125}, true, 22}, {{125, 125}, false, 2},
        {{149, 60}, true, 2},   {{150, 60}, true, 0},   {{-5, -5}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y() << " deep " << c.deep);
        const WindowNode* found = WindowTree::FindWindowNode(nodes, c.point, c.deep);
        EXPECT_EQ(found ? found->Window().Handle : 0u, c.expected);
    }
    EXPECT_EQ(WindowTree::FindWindowNode({}, QPoint(1, 1), true), nullptr);
}

TEST(WindowTree, ScreenToOverlayOffsetsAndClipsToTheClientArea) {
    // A monitor left of the primary: the desktop starts at x -1280.
    const QPoint origin(-1280, 0);
    const QRect client(0, 0, 3200, 1080);
    struct Case {
        const char* name;
        QRect screen;
        QRect expected;
    };
    // The origin is subtracted first, then the result is cut to the client area. For the top-left
    // case, (-1300, -10) becomes (-20, -10), and cutting 20 columns and 10 rows off 40 x 40 leaves
    // 20 x 30 at (0, 0). Whatever has no area left must equal QRect() exactly, not an empty
    // rectangle at some other position.
    const Case cases[] = {
        {"inside", QRect(0, 0, 100, 50), QRect(1280, 0, 100, 50)},
        {"on the left monitor", QRect(-1280, 10, 20, 20), QRect(0, 10, 20, 20)},
        {"reaching past the top-left corner", QRect(-1300, -10, 40, 40), QRect(0, 0, 20, 30)},
        {"reaching past the bottom-right corner", QRect(1900, 1070, 40, 40), QRect(3180, 1070, 20, 10)},
        {"empty", QRect(0, 0, 0, 0), QRect()},
        {"no width", QRect(100, 100, 0, 20), QRect()},
        {"wholly outside", QRect(2000, 0, 100, 100), QRect()},
        {"wholly above", QRect(0, -200, 100, 100), QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowTree::ScreenToOverlay(c.screen, origin, client), c.expected);
    }
}

TEST(WindowTree, PublishesTheCompleteListOnceOnTheContextThread) {
    auto context = std::make_unique<QObject>();
    int published = 0;
    std::vector<std::uint32_t> handles;
    bool onContextThread = false;
    WindowTree::OwnWindows own;
    own.handles = {2};
    WindowTree::BeginEnumerateWindows(
        context.get(),
        [&](WindowNode::List nodes) {
            ++published;
            handles = Handles(nodes);
            onContextThread = QThread::currentThread() == context->thread();
        },
        own,
        [] {
            return std::optional<std::vector<WindowInfo>>(
                std::vector<WindowInfo>{Window(1, QRect(0, 0, 10, 10)), Window(2, QRect(0, 0, 10, 10)),
                                        Window(3, QRect(0, 0, 10, 10))});
        });
    // Waiting for the children as well as the result checks that whatever the enumeration hangs on
    // the context is deleted after publishing.
    ASSERT_TRUE(ProcessEventsUntil([&] { return published > 0 && context->children().isEmpty(); }));
    // The count is read after the worker is done and the queue is emptied, so a second publication
    // would show up as 2.
    QThreadPool::globalInstance()->waitForDone();
    DeliverEverything();
    EXPECT_EQ(published, 1);
    EXPECT_TRUE(onContextThread);
    EXPECT_EQ(handles, (std::vector<std::uint32_t>{1, 3}));
}

TEST(WindowTree, NothingIsPublishedOnceTheContextIsGone) {
    enum class When { WhileEnumerating, AfterTheStepWasQueued };
    for (When when : {When::WhileEnumerating, When::AfterTheStepWasQueued}) {
        SCOPED_TRACE(when == When::WhileEnumerating ? "while enumerating" : "after the step was queued");
        auto context = std::make_unique<QObject>();
        std::promise<void> release;
        // A shared_future can be copied into the lambda, which keeps the lambda itself copyable; a
        // plain future would make it move-only.
        std::shared_future<void> released = release.get_future().share();
        // Set on the worker thread and read on this one, hence atomic. The lambda shares
        // ownership, so the flag lives as long as either side needs it.
        auto enumerated = std::make_shared<std::atomic<bool>>(false);
        bool published = false;
        WindowTree::BeginEnumerateWindows(
            context.get(), [&](WindowNode::List) { published = true; }, {},
            [released, enumerated] {
                released.wait();
                *enumerated = true;
                return std::optional<std::vector<WindowInfo>>(std::vector<WindowInfo>{Window(1, QRect(0, 0, 10, 10))});
            });
        if (when == When::WhileEnumerating) {
            // The worker is blocked on the promise or has not started yet, so the context is
            // certain to be gone before the enumerator returns.
            context.reset();
            release.set_value();
            QThreadPool::globalInstance()->waitForDone();
        } else {
            release.set_value();
            // The worker finishes here, but this thread has pumped no events since the start, so
            // its result is still undelivered when the context is destroyed.
            QThreadPool::globalInstance()->waitForDone();
            context.reset();
        }
        DeliverEverything();
        // Shows that the enumerator really ran; otherwise the check below would also pass if
        // nothing had been started.
        EXPECT_TRUE(*enumerated);
        EXPECT_FALSE(published);
    }
}

TEST(WindowTree, FailedEnumerationPublishesNothingAndLeavesNothingBehind) {
    auto context = std::make_unique<QObject>();
    bool published = false;
    // Failure is an empty optional, which differs from an optional holding an empty list.
    WindowTree::BeginEnumerateWindows(
        context.get(), [&](WindowNode::List) { published = true; }, {},
        [] { return std::optional<std::vector<WindowInfo>>(); });
    EXPECT_TRUE(ProcessEventsUntil([&] { return context->children().isEmpty(); }));
    QThreadPool::globalInstance()->waitForDone();
    DeliverEverything();
    EXPECT_FALSE(published);
}
