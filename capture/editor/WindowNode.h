#pragma once

#include "platform/x11/WindowInfo.h"

#include <QPoint>
#include <QRect>
#include <memory>
#include <vector>

namespace capture {

// One visible window of the region editor's window tree.
class WindowNode {
public:
    using List = std::vector<std::unique_ptr<WindowNode>>;

    // Null when the window is not visible or its bounds are the empty rectangle; else the node
    // with its whole subtree. The window's children move into the child nodes, so a node's
    // Window() describes the window alone.
    [[nodiscard]] static std::unique_ptr<WindowNode> Create(platform::x11::WindowInfo window);

    WindowNode(const WindowNode&) = delete;
    WindowNode& operator=(const WindowNode&) = delete;

    // Creates a node for every child window, in the list's order (front to back), and keeps the
    // ones that are not null.
    void BuildChildren();

    // Null when Bounds does not contain the screen point; else, when deep, the innermost node
    // found by always entering the first child that contains it; else this node.
    [[nodiscard]] const WindowNode* FindAt(QPoint screenPoint, bool deep) const;

    [[nodiscard]] const platform::x11::WindowInfo& Window() const { return window_; }
    // Screen coordinates, read once when the node was built.
    [[nodiscard]] QRect Bounds() const { return bounds_; }
    [[nodiscard]] const List& Children() const { return children_; }
    [[nodiscard]] WindowNode* Parent() const { return parent_; }
    void SetParent(WindowNode* parent) { parent_ = parent; }
    [[nodiscard]] const WindowNode* Root() const;
    // Bounds; for a maximised window clipped to the monitor that holds it, since a maximised
    // frame may reach past its monitor's edges.
    [[nodiscard]] QRect VisibleBounds() const;

private:
    explicit WindowNode(platform::x11::WindowInfo window);

    platform::x11::WindowInfo window_;
    QRect bounds_;
    List children_;
    WindowNode* parent_ = nullptr;
};

} // namespace capture
