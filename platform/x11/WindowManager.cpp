#include "platform/x11/WindowManager.h"

#include "platform/x11/X11Connection.h"

#include <QPoint>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

// A reply, or null when the request failed (typically: the window is gone). The error is freed
// here so that it never reaches the event queue of a connection nobody reads.
template <class T, class Cookie>
Reply<T> ReadReply(T* (*read)(xcb_connection_t*, Cookie, xcb_generic_error_t**), xcb_connection_t* c,
              Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    Reply<T> reply(read(c, cookie, &error));
    std::free(error);
    return error ? nullptr : std::move(reply);
}

enum Atom { WmState, NetWmState, MaximizedVert, MaximizedHorz, Hidden, NetWmPid, AtomCount };
constexpr std::array<const char*, AtomCount> kAtomNames = {
    "WM_STATE",
    "_NET_WM_STATE",
    "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_HIDDEN",
    "_NET_WM_PID",
};

// Deeper than any real window hierarchy; stops a hostile or broken server from keeping us busy.
constexpr int kMaxDepth = 64;
// _NET_WM_STATE holds a handful of atoms; more than this is not a state list worth reading.
constexpr std::uint32_t kMaxStateAtoms = 64;

// What the server told us about one window.
struct Node {
    xcb_window_t id = XCB_NONE;
    QRect outer;  // screen coordinates, border included
    QPoint inner; // screen position of the inside, where the children's coordinates start
    bool viewable = false;
    bool overrideRedirect = false;
    bool hasWmState = false;
    bool childrenKnown = false;
    std::vector<std::size_t> children; // indices into the node table, bottom to top
};

class Snapshot {
public:
    Snapshot(xcb_connection_t* c, xcb_window_t root) : c_(c), root_(root) {}

    std::vector<WindowInfo> Build() {
        InternAtoms();
        FetchHierarchy();
        return TopLevels();
    }

private:
    void InternAtoms() {
        std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
        for (int i = 0; i < AtomCount; ++i)
            cookies[i] = xcb_intern_atom(c_, 1, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])),
                                         kAtomNames[i]);
        for (int i = 0; i < AtomCount; ++i) {
            auto reply = ReadReply(xcb_intern_atom_reply, c_, cookies[i]);
            atoms_[i] = reply ? reply->atom : XCB_NONE;
        }
    }

    // Breadth first, one round trip per level: every request of a level is sent before the first
    // reply of that level is read. Only viewable windows are entered.
    void FetchHierarchy() {
        nodes_.push_back(Node{root_, {}, QPoint(0, 0), true, false, false, false, {}});
        auto rootTree = ReadReply(xcb_query_tree_reply, c_, xcb_query_tree(c_, root_));
        if (!rootTree)
            return;
        nodes_[0].childrenKnown = true;

        struct Pending {
            std::size_t parent;
            xcb_window_t id;
            xcb_get_window_attributes_cookie_t attributes;
            xcb_get_geometry_cookie_t geometry;
            std::optional<xcb_get_property_cookie_t> wmState;
            xcb_query_tree_cookie_t tree;
        };
        std::vector<std::pair<std::size_t, std::vector<xcb_window_t>>> level;
        level.emplace_back(0, ChildIds(rootTree.get()));

        for (int depth = 0; depth < kMaxDepth && !level.empty(); ++depth) {
            std::vector<Pending> pending;
            for (const auto& [parent, ids] : level) {
                for (xcb_window_t id : ids) {
                    Pending p{parent, id, xcb_get_window_attributes(c_, id), xcb_get_geometry(c_, id),
                              std::nullopt, xcb_query_tree(c_, id)};
                    // Only presence matters, so no bytes of the value are asked for.
                    if (atoms_[WmState] != XCB_NONE)
                        p.wmState = xcb_get_property(c_, 0, id, atoms_[WmState], XCB_ATOM_ANY, 0, 0);
                    pending.push_back(p);
                }
            }
            std::vector<std::pair<std::size_t, std::vector<xcb_window_t>>> next;
            for (const Pending& p : pending) {
                auto attributes = ReadReply(xcb_get_window_attributes_reply, c_, p.attributes);
                auto geometry = ReadReply(xcb_get_geometry_reply, c_, p.geometry);
                auto tree = ReadReply(xcb_query_tree_reply, c_, p.tree);
                Reply<xcb_get_property_reply_t> wmState;
                if (p.wmState)
                    wmState = ReadReply(xcb_get_property_reply, c_, *p.wmState);
                const bool wmStateFailed = p.wmState && !wmState;
                if (!attributes || !geometry || !tree || wmStateFailed)
                    continue; // gone while we asked

                Node node;
                node.id = p.id;
                const QPoint origin = nodes_[p.parent].inner + QPoint(geometry->x, geometry->y);
                const int border = geometry->border_width;
                node.outer = QRect(origin, QSize(geometry->width + 2 * border, geometry->height + 2 * border));
                node.inner = origin + QPoint(border, border);
                node.viewable = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
                node.overrideRedirect = attributes->override_redirect != 0;
                node.hasWmState = wmState && wmState->type != XCB_NONE;
                const std::size_t index = nodes_.size();
                nodes_[p.parent].children.push_back(index);
                if (node.viewable) {
                    node.childrenKnown = true;
                    next.emplace_back(index, ChildIds(tree.get()));
                }
                nodes_.push_back(std::move(node));
            }
            level = std::move(next);
        }
    }

    static std::vector<xcb_window_t> ChildIds(const xcb_query_tree_reply_t* tree) {
        const xcb_window_t* ids = xcb_query_tree_children(tree);
        const int count = xcb_query_tree_children_length(tree);
        return std::vector<xcb_window_t>(ids, ids + (count > 0 ? count : 0));
    }

    // The client inside a frame: the nearest descendant carrying WM_STATE, nearest level first.
    std::optional<std::size_t> FindClient(std::size_t frame) const {
        std::vector<std::size_t> levelNodes{frame};
        while (!levelNodes.empty()) {
            std::vector<std::size_t> next;
            for (std::size_t n : levelNodes) {
                for (std::size_t child : nodes_[n].children) {
                    if (nodes_[child].hasWmState)
                        return child;
                    next.push_back(child);
                }
            }
            levelNodes = std::move(next);
        }
        return std::nullopt;
    }

    std::vector<WindowInfo> TopLevels() {
        struct Top {
            std::size_t frame;
            std::size_t client;
            std::optional<xcb_get_property_cookie_t> state;
            std::optional<xcb_get_property_cookie_t> pid;
        };
        std::vector<Top> tops;
        const auto& rootChildren = nodes_[0].children;
        for (auto it = rootChildren.rbegin(); it != rootChildren.rend(); ++it) {
            const Node& frame = nodes_[*it];
            if (!frame.viewable)
                continue;
            std::optional<std::size_t> client;
            if (frame.hasWmState)
                client = *it;
            else
                client = FindClient(*it);
            if (!client) {
                // No window manager marked it: an unmanaged window, unless it is a popup.
                if (frame.overrideRedirect)
                    continue;
                client = *it;
            }
            Top top{*it, *client, std::nullopt, std::nullopt};
            const xcb_window_t id = nodes_[*client].id;
            if (atoms_[NetWmState] != XCB_NONE)
                top.state = xcb_get_property(c_, 0, id, atoms_[NetWmState], XCB_ATOM_ATOM, 0, kMaxStateAtoms);
            if (atoms_[NetWmPid] != XCB_NONE)
                top.pid = xcb_get_property(c_, 0, id, atoms_[NetWmPid], XCB_ATOM_CARDINAL, 0, 1);
            tops.push_back(top);
        }

        std::vector<WindowInfo> result;
        result.reserve(tops.size());
        for (const Top& top : tops) {
            Reply<xcb_get_property_reply_t> state;
            Reply<xcb_get_property_reply_t> pid;
            if (top.state)
                state = ReadReply(xcb_get_property_reply, c_, *top.state);
            if (top.pid)
                pid = ReadReply(xcb_get_property_reply, c_, *top.pid);
            if ((top.state && !state) || (top.pid && !pid))
                continue; // gone while we asked

            const Node& client = nodes_[top.client];
            WindowInfo info;
            info.Handle = client.id;
            info.Frame = nodes_[top.frame].id;
            info.Bounds = nodes_[top.frame].outer;
            info.Visible = true;
            info.State = ReadState(state.get());
            info.ProcessId = ReadPid(pid.get());
            info.Children = Children(client);
            result.push_back(std::move(info));
        }
        return result;
    }

    WindowState ReadState(const xcb_get_property_reply_t* reply) const {
        if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
            return WindowState::Normal;
        // The count the server claims is checked against the bytes it sent.
        const int bytes = xcb_get_property_value_length(reply);
        const std::uint32_t count = std::min<std::uint32_t>(reply->value_len, bytes > 0 ? bytes / 4 : 0);
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        bool vert = false;
        bool horz = false;
        bool hidden = false;
        for (std::uint32_t i = 0; i < count; ++i) {
            vert = vert || values[i] == atoms_[MaximizedVert];
            horz = horz || values[i] == atoms_[MaximizedHorz];
            hidden = hidden || values[i] == atoms_[Hidden];
        }
        if (hidden)
            return WindowState::Minimized;
        return vert && horz ? WindowState::Maximized : WindowState::Normal;
    }

    static std::int64_t ReadPid(const xcb_get_property_reply_t* reply) {
        if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || reply->value_len < 1 ||
            xcb_get_property_value_length(reply) < 4)
            return 0;
        return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    }

    std::vector<WindowInfo> Children(const Node& parent) const {
        std::vector<WindowInfo> children;
        children.reserve(parent.children.size());
        // The server lists children bottom to top.
        for (auto it = parent.children.rbegin(); it != parent.children.rend(); ++it) {
            const Node& node = nodes_[*it];
            WindowInfo info;
            info.Handle = node.id;
            info.Bounds = node.outer;
            info.Visible = node.viewable;
            if (node.childrenKnown)
                info.Children = Children(node);
            children.push_back(std::move(info));
        }
        return children;
    }

    xcb_connection_t* c_;
    xcb_window_t root_;
    std::array<xcb_atom_t, AtomCount> atoms_{};
    std::vector<Node> nodes_;
};

} // namespace

WindowManager& WindowManager::Default() {
    static WindowManager manager;
    return manager;
}

std::optional<std::vector<WindowInfo>> WindowManager::GetTopLevelWindows(const std::string& displayName) const {
    int screenNumber = 0;
    std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(displayName.empty() ? nullptr : displayName.c_str(), &screenNumber), &xcb_disconnect);
    xcb_connection_t* c = connection.get();
    if (!c || xcb_connection_has_error(c))
        return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return std::nullopt;

    std::vector<WindowInfo> windows = Snapshot(c, screens.data->root).Build();
    if (xcb_connection_has_error(c))
        return std::nullopt;
    return windows;
}

bool WindowManager::IsValid(std::uint32_t handle) {
    xcb_connection_t* c = X11Connection::Ui();
    if (!c || handle == 0)
        return false;
    return ReadReply(xcb_get_window_attributes_reply, c, xcb_get_window_attributes(c, handle)) !=
           nullptr;
}

} // namespace platform::x11
