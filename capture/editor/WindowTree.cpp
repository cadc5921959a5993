#include "capture/editor/WindowTree.h"

#include "platform/x11/WindowManager.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QThreadPool>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <utility>

namespace capture {

using platform::x11::WindowInfo;

namespace {

// The worker may finish after the context is gone, so it never touches the context. It posts to
// a receiver that is the context's child; the receiver's destructor and the post take the same
// lock, so the worker never posts to a destroyed object, and Qt drops what is still queued for
// an object when it is destroyed.
struct Handoff {
    QMutex mutex;
    QObject* receiver = nullptr;
};

class HandoffReceiver : public QObject {
public:
    HandoffReceiver(QObject* context, std::shared_ptr<Handoff> handoff)
        : QObject(context), handoff_(std::move(handoff)) {
        handoff_->receiver = this;
    }
    ~HandoffReceiver() override {
        QMutexLocker lock(&handoff_->mutex);
        handoff_->receiver = nullptr;
    }

private:
    std::shared_ptr<Handoff> handoff_;
};

} // namespace

WindowTree::OwnWindows WindowTree::OwnWindows::OfThisProcess() {
    OwnWindows own;
    own.processId = QCoreApplication::applicationPid();
    for (const QWindow* window : QGuiApplication::topLevelWindows()) {
        // winId() would create a native window for one that has none yet.
        if (window->handle())
            own.handles.push_back(static_cast<std::uint32_t>(window->winId()));
    }
    return own;
}

WindowTree::OwnWindows WindowTree::OwnWindows::Of(QWidget& window) {
    OwnWindows own;
    own.handles.push_back(static_cast<std::uint32_t>(window.window()->winId()));
    return own;
}

WindowNode::List WindowTree::BuildNodes(std::vector<WindowInfo> windows, const OwnWindows& own) {
    const auto isOwn = [&own](const WindowInfo& w) {
        const auto& h = own.handles;
        return std::find(h.begin(), h.end(), w.Handle) != h.end() ||
               (w.Frame != 0 && std::find(h.begin(), h.end(), w.Frame) != h.end()) ||
               (own.processId != 0 && w.ProcessId == own.processId);
    };
    WindowNode::List nodes;
    nodes.reserve(windows.size());
    for (WindowInfo& window : windows) {
        if (isOwn(window))
            continue;
        if (std::unique_ptr<WindowNode> node = WindowNode::Create(std::move(window)))
            nodes.push_back(std::move(node));
    }
    return nodes;
}

void WindowTree::BeginEnumerateWindows(QObject* context, Publish publish, OwnWindows own,
                                       Enumerate enumerate) {
    if (!context || !publish)
        return;
    if (!enumerate)
        enumerate = [] { return platform::x11::WindowManager::Default().GetTopLevelWindows(); };

    auto handoff = std::make_shared<Handoff>();
    new HandoffReceiver(context, handoff);

    QThreadPool::globalInstance()->start(
        [handoff, own = std::move(own), enumerate = std::move(enumerate), publish = std::move(publish)]() {
            std::shared_ptr<WindowNode::List> nodes;
            if (std::optional<std::vector<WindowInfo>> windows = enumerate())
                nodes = std::make_shared<WindowNode::List>(BuildNodes(std::move(*windows), own));

            QMutexLocker lock(&handoff->mutex);
            QObject* receiver = handoff->receiver;
            if (!receiver)
                return;
            QMetaObject::invokeMethod(
                receiver,
                [receiver, nodes, publish] {
                    // First, so that a publish that destroys the context leaves nothing to delete.
                    receiver->deleteLater();
                    if (nodes)
                        publish(std::move(*nodes));
                },
                Qt::QueuedConnection);
        });
}

const WindowNode* WindowTree::FindWindowNode(const WindowNode::List& nodes, QPoint screenPoint, bool deep) {
    for (const auto& node : nodes) {
        if (const WindowNode* found = node->FindAt(screenPoint, deep))
            return found;
    }
    return nullptr;
}

QRect WindowTree::ScreenToOverlay(const QRect& screenRect, QPoint screenOrigin, const QRect& clientRect) {
    if (screenRect.isEmpty())
        return QRect();
    const QRect clipped = screenRect.translated(-screenOrigin).intersected(clientRect);
    return clipped.isEmpty() ? QRect() : clipped;
}

} // namespace capture
