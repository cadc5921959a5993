#pragma once

#include <QRect>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace testsupport {

// A second X client that makes windows as another program would, and reads back what the server
// and the window manager made of them.
class WindowTestClient {
public:
    WindowTestClient() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_))
            return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        root_ = it.rem ? it.data->root : XCB_NONE;
        white_ = it.rem ? it.data->white_pixel : 0;
    }
    ~WindowTestClient() { xcb_disconnect(c_); }
    WindowTestClient(const WindowTestClient&) = delete;
    WindowTestClient& operator=(const WindowTestClient&) = delete;

    bool Ok() const { return root_ != XCB_NONE && !xcb_connection_has_error(c_); }
    xcb_connection_t* Connection() const { return c_; }
    xcb_window_t Root() const { return root_; }

    // An undecorated top-level window that asks to be placed exactly at r.
    xcb_window_t CreateTopLevel(const QRect& r) {
        const xcb_window_t w = Create(root_, r);
        // WM_NORMAL_HINTS: user-given position and size, so the window manager keeps both.
        std::uint32_t hints[18] = {};
        hints[0] = 1 | 2 | 4 | 8; // USPosition | USSize | PPosition | PSize
        hints[1] = static_cast<std::uint32_t>(r.x());
        hints[2] = static_cast<std::uint32_t>(r.y());
        hints[3] = static_cast<std::uint32_t>(r.width());
        hints[4] = static_cast<std::uint32_t>(r.height());
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32,
                            18, hints);
        // No decorations, so the frame has exactly the client's size.
        const xcb_atom_t motif = Atom("_MOTIF_WM_HINTS");
        const std::uint32_t motifHints[5] = {2, 0, 0, 0, 0};
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, w, motif, motif, 32, 5, motifHints);
        return w;
    }

    xcb_window_t CreateChild(xcb_window_t parent, const QRect& r) {
        const xcb_window_t w = Create(parent, r);
        xcb_map_window(c_, w);
        return w;
    }

    void Map(xcb_window_t w) { xcb_map_window(c_, w); }
    void Destroy(xcb_window_t w) {
        xcb_destroy_window(c_, w);
        Sync();
    }

    void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

    bool HasWindowManager() {
        return !PropertyValues(root_, Atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty();
    }

    // Waits until the window manager has taken every window on (WM_STATE set and framed where it
    // frames); without a window manager until the server has mapped them.
    bool WaitManaged(const std::vector<xcb_window_t>& windows) {
        if (!HasWindowManager()) {
            Sync();
            return true;
        }
        const xcb_atom_t wmState = Atom("WM_STATE");
        return WaitFor([&] {
            for (xcb_window_t w : windows) {
                if (PropertyValues(w, wmState, XCB_ATOM_ANY).empty() || !IsViewable(w))
                    return false;
            }
            return true;
        });
    }

    bool IsViewable(xcb_window_t w) {
        xcb_get_window_attributes_reply_t* a = xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(a);
        return viewable;
    }

    // The window's inside in screen coordinates.
    QRect ScreenRect(xcb_window_t w) {
        auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, w), nullptr);
        auto* t = xcb_translate_coordinates_reply(c_, xcb_translate_coordinates(c_, w, root_, 0, 0), nullptr);
        QRect r;
        if (g && t)
            r = QRect(t->dst_x, t->dst_y, g->width, g->height);
        std::free(g);
        std::free(t);
        return r;
    }

    // The child of the root that holds w (the frame when a window manager framed it), border included.
    QRect FrameRect(xcb_window_t w) {
        xcb_window_t top = w;
        for (;;) {
            auto* tree = xcb_query_tree_reply(c_, xcb_query_tree(c_, top), nullptr);
            if (!tree)
                return {};
            const xcb_window_t parent = tree->parent;
            std::free(tree);
            if (parent == root_ || parent == XCB_NONE)
                break;
            top = parent;
        }
        auto* g = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, top), nullptr);
        QRect r;
        if (g)
            r = QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
        std::free(g);
        return r;
    }

    // Asks the window manager to maximise w both ways and waits until it says it did.
    bool Maximize(xcb_window_t w) {
        const xcb_atom_t state = Atom("_NET_WM_STATE");
        const xcb_atom_t vert = Atom("_NET_WM_STATE_MAXIMIZED_VERT");
        const xcb_atom_t horz = Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = w;
        event.type = state;
        event.data.data32[0] = 1; // add
        event.data.data32[1] = vert;
        event.data.data32[2] = horz;
        event.data.data32[3] = 1; // from a normal application
        xcb_send_event(c_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        return WaitFor([&] {
            const auto atoms = PropertyValues(w, state, XCB_ATOM_ATOM);
            auto has = [&](xcb_atom_t a) { return std::find(atoms.begin(), atoms.end(), a) != atoms.end(); };
            return has(vert) && has(horz);
        });
    }

    xcb_atom_t Atom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }

    std::vector<std::uint32_t> PropertyValues(xcb_window_t w, xcb_atom_t property, xcb_atom_t type) {
        std::vector<std::uint32_t> values;
        auto* reply = xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, property, type, 0, 64), nullptr);
        if (reply && reply->type != XCB_NONE) {
            if (reply->format == 32) {
                const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
                values.assign(v, v + xcb_get_property_value_length(reply) / 4);
            } else {
                values.push_back(0); // present, in another format
            }
        }
        std::free(reply);
        return values;
    }

    // Polls until done() holds; gives up after a few seconds so that a broken set-up fails
    // instead of hanging.
    static bool WaitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

private:
    xcb_window_t Create(xcb_window_t parent, const QRect& r) {
        const xcb_window_t w = xcb_generate_id(c_);
        const std::uint32_t values[] = {white_, XCB_EVENT_MASK_STRUCTURE_NOTIFY};
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, w, parent, static_cast<std::int16_t>(r.x()),
                          static_cast<std::int16_t>(r.y()), static_cast<std::uint16_t>(r.width()),
                          static_cast<std::uint16_t>(r.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
        return w;
    }

    xcb_connection_t* c_;
    xcb_window_t root_ = XCB_NONE;
    std::uint32_t white_ = 0;
};

} // namespace testsupport
