#pragma once

#include "capture/editor/WindowNode.h"
#include "platform/x11/WindowInfo.h"

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace capture {

// Builds the region editor's window tree off the UI thread and searches the published tree.
class WindowTree {
public:
    // The program's own windows, which are never in the tree.
    struct OwnWindows {
        std::vector<std::uint32_t> handles;
        std::int64_t processId = 0;

        // The native windows of this application's top-level windows and this process's id.
        // UI thread only.
        [[nodiscard]] static OwnWindows OfThisProcess();
        // The window's own native window alone (created now when it has none), with its child
        // windows under it: every other window of the program, a screen ruler left open for one,
        // stays in the tree. UI thread only.
        [[nodiscard]] static OwnWindows Of(QWidget& window);
    };

    using Enumerate = std::function<std::optional<std::vector<platform::x11::WindowInfo>>()>;
    using Publish = std::function<void(WindowNode::List)>;

    // Top-level nodes front to back, leaving out own windows and those Create rejects.
    [[nodiscard]] static WindowNode::List BuildNodes(std::vector<platform::x11::WindowInfo> windows,
                                                     const OwnWindows& own);

    // UI thread. Runs enumerate (by default the desktop's window list) once on a pool worker,
    // builds the nodes there and hands the complete list to publish in one queued step on the
    // context's thread. Nothing is published when the context is destroyed before that step
    // runs, nor when the enumeration fails. Nobody waits for the worker.
    static void BeginEnumerateWindows(QObject* context, Publish publish,
                                      OwnWindows own = OwnWindows::OfThisProcess(), Enumerate enumerate = {});

    // The FindAt result of the first top-level node, front to back, that gives one.
    [[nodiscard]] static const WindowNode* FindWindowNode(const WindowNode::List& nodes, QPoint screenPoint,
                                                          bool deep);

    // A screen rectangle in the overlay's client coordinates, clipped to the client rectangle;
    // an empty rectangle, or one wholly outside, gives the empty rectangle.
    [[nodiscard]] static QRect ScreenToOverlay(const QRect& screenRect, QPoint screenOrigin,
                                               const QRect& clientRect);
};

} // namespace capture
