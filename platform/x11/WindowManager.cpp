#include "platform/x11/WindowManager.h"

#include "platform/x11/X11Connection.h"

#include <QPoint>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <unordered_set>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {

struct FreeReply {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reply = std::unique_ptr<T, FreeReply>;

// A reply, or null when the request failed (typically: the window is gone). The error is freed
// here so that it never reaches the event queue of a connection nobody reads.
// The bytes that follow a reply's fixed 32 bytes, as xcb read them. The accessors' counts
// (value_len, children_len) are the server's claims and are checked against this.
template <class T> std::size_t BytesPresent(const T* reply) {
    return std::size_t(reply->length) * 4;
}

template <class T, class Cookie>
Reply<T> ReadReply(T* (*read)(xcb_connection_t*, Cookie, xcb_generic_error_t**), xcb_connection_t* c,
                   Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    Reply<T> reply(read(c, cookie, &error));
    std::free(error);
    return error ? nullptr : std::move(reply);
}

enum Atom {
    WmState,
    NetWmState,
    MaximizedVert,
    MaximizedHorz,
    Hidden,
    NetWmPid,
    NetClientList,
    GtkFrameExtents,
    AtomCount
};
constexpr std::array<const char*, AtomCount> kAtomNames = {
    "WM_STATE",
    "_NET_WM_STATE",
    "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_HIDDEN",
    "_NET_WM_PID",
    "_NET_CLIENT_LIST",
    "_GTK_FRAME_EXTENTS",
};

// Deeper than any real window hierarchy; stops a hostile or broken server from keeping us busy.
constexpr int kMaxDepth = 64;
// _NET_WM_STATE holds a handful of atoms; more than this is not a state list worth reading.
constexpr std::uint32_t kMaxStateAtoms = 64;
// Far more managed windows than any desktop holds.
constexpr std::uint32_t kMaxClients = 1 << 16;

// What the server told us about one viewable window.
struct Node {
    xcb_window_t id = XCB_NONE;
    QRect outer;  // screen coordinates, border included
    QPoint inner; // screen position of the inside, where the children's coordinates start
    bool overrideRedirect = false;
    bool hasWmState = false;
    bool belowClient = false;          // a descendant of a window that carries WM_STATE
    std::vector<std::size_t> children; // viewable children: indices into the node table, bottom to top
};

class Snapshot {
public:
    Snapshot(xcb_connection_t* c, xcb_window_t root) : c_(c), root_(root) {}

    std::vector<WindowInfo> Build() {
        InternAtoms();
        FindClientPaths();
        FetchHierarchy();
        return TopLevels();
    }

private:
    void InternAtoms() {
        std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
        for (int i = 0; i < AtomCount; ++i)
            cookies[i] =
                xcb_intern_atom(c_, 1, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])), kAtomNames[i]);
        for (int i = 0; i < AtomCount; ++i) {
            auto reply = ReadReply(xcb_intern_atom_reply, c_, cookies[i]);
            atoms_[i] = reply ? reply->atom : XCB_NONE;
        }
    }

    // A window manager's frames hold dozens of decoration windows besides the client. When it
    // lists its clients (_NET_CLIENT_LIST), the windows from each client up to the root are
    // found first, so that inside a frame only the way to the client is walked.
    void FindClientPaths() {
        if (atoms_[NetClientList] == XCB_NONE)
            return;
        auto list =
            ReadReply(xcb_get_property_reply, c_,
                      xcb_get_property(c_, 0, root_, atoms_[NetClientList], XCB_ATOM_WINDOW, 0, kMaxClients));
        if (!list || list->type != XCB_ATOM_WINDOW || list->format != 32)
            return;
        const auto count = std::uint32_t(std::min<std::size_t>(list->value_len, BytesPresent(list.get()) / 4));
        const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
        std::vector<xcb_window_t> current;
        for (std::uint32_t i = 0; i < count; ++i) {
            if (clientPaths_.insert(ids[i]).second)
                current.push_back(ids[i]);
        }
        for (int depth = 0; depth < kMaxDepth && !current.empty(); ++depth) {
            std::vector<xcb_query_tree_cookie_t> cookies;
            cookies.reserve(current.size());
            for (xcb_window_t id : current)
                cookies.push_back(xcb_query_tree(c_, id));
            std::vector<xcb_window_t> next;
            for (const auto& cookie : cookies) {
                auto tree = ReadReply(xcb_query_tree_reply, c_, cookie);
                if (tree && tree->parent != root_ && tree->parent != XCB_NONE &&
                    clientPaths_.insert(tree->parent).second)
                    next.push_back(tree->parent);
            }
            current = std::move(next);
        }
    }

    // Which children of a fetched window to ask about: inside a frame of a listed client only
    // those on the way to it; elsewhere all.
    bool WantChild(std::size_t parentIndex, xcb_window_t child) const {
        const Node& parent = nodes_[parentIndex];
        const bool insideFrame = parentIndex != 0 && !parent.hasWmState && !parent.belowClient &&
                                 clientPaths_.count(parent.id) != 0;
        return !insideFrame || clientPaths_.count(child) != 0;
    }

    // Breadth first, two round trips per level: every request of a step is sent before the first
    // reply of that step is read. A level's map states come first, so that nothing more is asked
    // about the many unmapped windows (a window manager's unused decorations) that are never listed.
    void FetchHierarchy() {
        Node root;
        root.id = root_;
        nodes_.push_back(root);
        auto rootTree = ReadReply(xcb_query_tree_reply, c_, xcb_query_tree(c_, root_));
        if (!rootTree)
            return;

        struct Candidate {
            std::size_t parent;
            xcb_window_t id;
            xcb_get_window_attributes_cookie_t attributes;
        };
        struct Pending {
            std::size_t parent;
            xcb_window_t id;
            bool overrideRedirect;
            xcb_get_geometry_cookie_t geometry;
            xcb_query_tree_cookie_t tree;
            std::optional<xcb_get_property_cookie_t> wmState;
        };
        std::vector<std::pair<std::size_t, std::vector<xcb_window_t>>> level;
        level.emplace_back(0, ChildIds(rootTree.get()));

        for (int depth = 0; depth < kMaxDepth && !level.empty(); ++depth) {
            std::vector<Candidate> candidates;
            for (const auto& [parent, ids] : level) {
                for (xcb_window_t id : ids) {
                    if (WantChild(parent, id))
                        candidates.push_back({parent, id, xcb_get_window_attributes(c_, id)});
                }
            }
            // All replies of a step are read before the next step's requests are sent: a request
            // queued between two reads would be flushed by the next read, one write at a time.
            std::vector<std::pair<const Candidate*, bool>> viewable;
            viewable.reserve(candidates.size());
            for (const Candidate& candidate : candidates) {
                auto attributes = ReadReply(xcb_get_window_attributes_reply, c_, candidate.attributes);
                if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                    viewable.emplace_back(&candidate, attributes->override_redirect != 0);
            }
            std::vector<Pending> pending;
            pending.reserve(viewable.size());
            for (const auto& [candidate, overrideRedirect] : viewable) {
                Pending p{candidate->parent,
                          candidate->id,
                          overrideRedirect,
                          xcb_get_geometry(c_, candidate->id),
                          xcb_query_tree(c_, candidate->id),
                          std::nullopt};
                // Only presence matters, so no bytes of the value are asked for. Below a client
                // there is no other client to find.
                const Node& parent = nodes_[candidate->parent];
                if (atoms_[WmState] != XCB_NONE && !parent.hasWmState && !parent.belowClient)
                    p.wmState = xcb_get_property(c_, 0, candidate->id, atoms_[WmState], XCB_ATOM_ANY, 0, 0);
                pending.push_back(p);
            }
            std::vector<std::pair<std::size_t, std::vector<xcb_window_t>>> next;
            for (const Pending& p : pending) {
                auto geometry = ReadReply(xcb_get_geometry_reply, c_, p.geometry);
                auto tree = ReadReply(xcb_query_tree_reply, c_, p.tree);
                Reply<xcb_get_property_reply_t> wmState;
                if (p.wmState)
                    wmState = ReadReply(xcb_get_property_reply, c_, *p.wmState);
                if (!geometry || !tree || (p.wmState && !wmState))
                    continue; // gone while we asked

                const Node& parent = nodes_[p.parent];
                Node node;
                node.id = p.id;
                const QPoint origin = parent.inner + QPoint(geometry->x, geometry->y);
                const int border = geometry->border_width;
                node.outer =
                    QRect(origin, QSize(geometry->width + 2 * border, geometry->height + 2 * border));
                node.inner = origin + QPoint(border, border);
                node.overrideRedirect = p.overrideRedirect;
                node.hasWmState = wmState && wmState->type != XCB_NONE;
                node.belowClient = parent.hasWmState || parent.belowClient;
                const std::size_t index = nodes_.size();
                nodes_[p.parent].children.push_back(index);
                next.emplace_back(index, ChildIds(tree.get()));
                nodes_.push_back(std::move(node));
            }
            level = std::move(next);
        }
    }

    static std::vector<xcb_window_t> ChildIds(const xcb_query_tree_reply_t* tree) {
        const xcb_window_t* ids = xcb_query_tree_children(tree);
        const std::size_t count = std::min<std::size_t>(tree->children_len, BytesPresent(tree) / 4);
        return std::vector<xcb_window_t>(ids, ids + count);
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
            std::optional<xcb_get_property_cookie_t> extents;
        };
        std::vector<Top> tops;
        const auto& rootChildren = nodes_[0].children;
        for (auto it = rootChildren.rbegin(); it != rootChildren.rend(); ++it) {
            const Node& frame = nodes_[*it];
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
            Top top{*it, *client, std::nullopt, std::nullopt, std::nullopt};
            const xcb_window_t id = nodes_[*client].id;
            if (atoms_[NetWmState] != XCB_NONE)
                top.state = xcb_get_property(c_, 0, id, atoms_[NetWmState], XCB_ATOM_ATOM, 0, kMaxStateAtoms);
            if (atoms_[NetWmPid] != XCB_NONE)
                top.pid = xcb_get_property(c_, 0, id, atoms_[NetWmPid], XCB_ATOM_CARDINAL, 0, 1);
            if (atoms_[GtkFrameExtents] != XCB_NONE)
                top.extents = xcb_get_property(c_, 0, id, atoms_[GtkFrameExtents], XCB_ATOM_CARDINAL, 0, 4);
            tops.push_back(top);
        }

        std::vector<WindowInfo> result;
        result.reserve(tops.size());
        for (const Top& top : tops) {
            Reply<xcb_get_property_reply_t> state;
            Reply<xcb_get_property_reply_t> pid;
            Reply<xcb_get_property_reply_t> extents;
            if (top.extents)
                extents = ReadReply(xcb_get_property_reply, c_, *top.extents);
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
            info.Bounds = VisibleBounds(nodes_[top.frame].outer, client.outer, extents.get());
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
        const auto count = std::uint32_t(std::min<std::size_t>(reply->value_len, BytesPresent(reply) / 4));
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

    // A window that draws its own decorations declares the invisible shadow margins around
    // them (_GTK_FRAME_EXTENTS: left, right, top, bottom); what the user sees as the window is
    // the client without them. Any other window keeps the frame's bounds.
    static QRect VisibleBounds(const QRect& frame, const QRect& client,
                               const xcb_get_property_reply_t* reply) {
        if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || reply->value_len < 4 ||
            BytesPresent(reply) < 16)
            return frame;
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // Margins that would leave nothing of the window are no margins to trust.
        if (std::uint64_t(v[0]) + v[1] >= std::uint64_t(client.width()) ||
            std::uint64_t(v[2]) + v[3] >= std::uint64_t(client.height()))
            return frame;
        return client.adjusted(int(v[0]), int(v[2]), -int(v[1]), -int(v[3]));
    }

    static std::int64_t ReadPid(const xcb_get_property_reply_t* reply) {
        if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32 || reply->value_len < 1 ||
            BytesPresent(reply) < 4)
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
            info.Visible = true;
            info.Children = Children(node);
            children.push_back(std::move(info));
        }
        return children;
    }

    xcb_connection_t* c_;
    xcb_window_t root_;
    std::array<xcb_atom_t, AtomCount> atoms_{};
    std::vector<Node> nodes_;
    std::unordered_set<xcb_window_t> clientPaths_;
};

} // namespace

WindowManager& WindowManager::Default() {
    static WindowManager manager;
    return manager;
}

std::optional<std::vector<WindowInfo>>
WindowManager::GetTopLevelWindows(const std::string& displayName) const {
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
    return ReadReply(xcb_get_window_attributes_reply, c, xcb_get_window_attributes(c, handle)) != nullptr;
}

} // namespace platform::x11
