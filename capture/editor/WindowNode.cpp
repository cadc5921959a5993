/*
 * Turns a window record with nested children into a tree of nodes and answers point lookups on it.
 * Create and BuildChildren call each other down the levels; a parent owns its children, which
 * point back to it through a raw pointer, so a node must not outlive its root.
 */
#include "capture/editor/WindowNode.h"

#include "platform/x11/ScreenCapture.h"

#include <utility>

namespace capture {

using platform::x11::WindowInfo;

WindowNode::WindowNode(WindowInfo window) : window_(std::move(window)), bounds_(window_.Bounds) {}

std::unique_ptr<WindowNode> WindowNode::Create(WindowInfo window) {
    // An empty rectangle holds no point, so such a node could never be found.
    if (!window.Visible || window.Bounds.isEmpty())
        return nullptr;
    std::unique_ptr<WindowNode> node(new WindowNode(std::move(window)));
    node->BuildChildren();
    return node;
}

void WindowNode::BuildChildren() {
    // Leaves the record's own list empty, so a second call adds no nodes.
    std::vector<WindowInfo> children = std::exchange(window_.Children, {});
    for (WindowInfo& child : children) {
        std::unique_ptr<WindowNode> node = Create(std::move(child));
        if (!node)
            continue;
        node->SetParent(this);
        children_.push_back(std::move(node));
    }
}

const WindowNode* WindowNode::FindAt(QPoint screenPoint, bool deep) const {
    // A miss here skips the whole subtree: a child reaching beyond its parent's bounds is not
    // found in the part outside.
    if (!bounds_.contains(screenPoint))
        return nullptr;
    if (deep) {
        for (const auto& child : children_) {
            if (const WindowNode* found = child->FindAt(screenPoint, true))
                return found;
        }
    }
    return this;
}

const WindowNode* WindowNode::Root() const {
    const WindowNode* node = this;
    while (node->parent_)
        node = node->parent_;
    return node;
}

QRect WindowNode::VisibleBounds() const {
    if (window_.GetWindowState() != platform::x11::WindowState::Maximized)
        return bounds_;
    // The monitor that holds the window is the one it overlaps most.
    const QList<platform::x11::Monitor> monitors = platform::x11::ScreenCapture::Monitors();
    if (monitors.isEmpty())
        return bounds_;
    QRect visible;
    qint64 best = 0;
    for (const auto& monitor : monitors) {
        const QRect overlap = monitor.bounds.intersected(bounds_);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        // Bounds of 1936 x 1096 at (-8, -8) on a 1920 x 1080 monitor at the origin give exactly
        // that monitor. With no overlap anywhere the result stays empty.
        if (!overlap.isEmpty() && area > best) {
            best = area;
            visible = overlap;
        }
    }
    return visible;
}

} // namespace capture
