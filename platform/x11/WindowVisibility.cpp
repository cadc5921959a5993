#include "platform/x11/WindowVisibility.h"

#include "platform/x11/X11Connection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {
template <typename T> std::unique_ptr<T, decltype(&std::free)> Take(T* reply) {
    return std::unique_ptr<T, decltype(&std::free)>(reply, &std::free);
}

bool IsViewable(xcb_connection_t* c, xcb_window_t window) {
    auto attributes = Take(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The child of the root that holds the window: the window manager's frame, or the window itself.
xcb_window_t TopLevelOf(xcb_connection_t* c, xcb_window_t window) {
    // Window managers nest a client a few levels deep at most; the bound guards a broken tree.
    for (int depth = 0; depth < 32; ++depth) {
        auto tree = Take(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree || tree->parent == XCB_WINDOW_NONE || tree->parent == tree->root)
            return window;
        window = tree->parent;
    }
    return window;
}

// How long the windows under a window that left the screen get to answer their expose events.
constexpr int RepaintMs = 50;
} // namespace

bool WindowVisibility::IsOnScreen(const QWidget* window) {
    if (!window)
        return false;
    const QWidget* top = window->window();
    xcb_connection_t* c = X11Connection::Ui();
    if (!c)
        return top->isVisible();
    const auto id = static_cast<xcb_window_t>(top->internalWinId());
    if (!id)
        return false;
    if (IsViewable(c, id))
        return true;
    const xcb_window_t frame = TopLevelOf(c, id);
    return frame != id && IsViewable(c, frame);
}

bool WindowVisibility::WaitUntilOffScreen(const QWidget* window, int timeoutMs) {
    // Events run while waiting; a window destroyed meanwhile has left the screen with its native window.
    const QPointer<const QWidget> watched(window);
    const QDeadlineTimer deadline(timeoutMs);
    bool gone = false;
    while (!(gone = !IsOnScreen(watched.data())) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        QThread::msleep(2);
    }
    if (!X11Connection::Ui())
        return gone;
    const QDeadlineTimer repaint(RepaintMs);
    while (!repaint.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 5);
        QThread::msleep(2);
    }
    return gone;
}

} // namespace platform::x11
