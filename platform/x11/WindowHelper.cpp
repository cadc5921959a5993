#include "platform/x11/WindowHelper.h"

#include "platform/x11/X11Connection.h"

#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> Take(T* reply) {
    return Reply<T>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    auto reply = Take(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool WindowManagerSupports(xcb_connection_t* c, xcb_window_t root, xcb_atom_t atom) {
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    if (supported == XCB_ATOM_NONE || atom == XCB_ATOM_NONE)
        return false;
    // The list is read in one request; window managers list well under a thousand atoms.
    auto reply = Take(xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr));
    if (!reply || reply->type != XCB_ATOM_ATOM || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    // value_len is the server's claim; reply->length counts the words that did arrive.
    const std::uint32_t count = std::min(reply->value_len, reply->length);
    for (std::uint32_t i = 0; i < count; ++i)
        if (atoms[i] == atom)
            return true;
    return false;
}

// A window the window manager does not manage is not its to raise or focus.
bool IsOverrideRedirect(xcb_connection_t* c, xcb_window_t id) {
    auto reply = Take(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr));
    return reply && reply->override_redirect;
}

struct ConnectionCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
} // namespace

std::uint32_t WindowHelper::ServerTime() {
    // Qt reads the events of its own connection, so the PropertyNotify that carries the time is
    // awaited on a short-lived connection of our own.
    std::unique_ptr<xcb_connection_t, ConnectionCloser> c(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(c.get()))
        return XCB_CURRENT_TIME;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
    if (!it.rem)
        return XCB_CURRENT_TIME;
    const xcb_window_t window = xcb_generate_id(c.get());
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c.get(), XCB_COPY_FROM_PARENT, window, it.data->root, -1, -1, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
    // Appending nothing changes no data but still stamps a PropertyNotify with the server time.
    xcb_change_property(c.get(), XCB_PROP_MODE_APPEND, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(c.get());
    std::uint32_t time = XCB_CURRENT_TIME;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c.get())) {
        const int type = event->response_type & 0x7f;
        if (type == XCB_PROPERTY_NOTIFY)
            time = reinterpret_cast<xcb_property_notify_event_t*>(event)->time;
        std::free(event);
        // An error (type 0) means the window was refused and no notification will come.
        if (type == XCB_PROPERTY_NOTIFY || type == 0)
            break;
    }
    return time;
}

bool WindowHelper::ForceForeground(QWidget* window) {
    if (!window)
        return false;
    QWidget* top = window->window();
    if (!top->windowHandle())
        return false;
    top->raise();
    xcb_connection_t* c = X11Connection::Ui();
    if (!c) {
        top->activateWindow();
        return true;
    }
    const auto id = static_cast<xcb_window_t>(top->winId());
    const xcb_window_t root = X11Connection::UiRoot();
    const std::uint32_t time = ServerTime();
    const xcb_atom_t active = Atom(c, "_NET_ACTIVE_WINDOW");
    if (!IsOverrideRedirect(c, id) && WindowManagerSupports(c, root, active)) {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = active;
        message.data.data32[0] = 2; // source indication: a pager, which window managers obey
        message.data.data32[1] = time;
        message.data.data32[2] = XCB_NONE;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
        return true;
    }
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(c, id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    // An unmapped window cannot take the focus: the server answers BadMatch, which is our false.
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_set_input_focus_checked(c, XCB_INPUT_FOCUS_PARENT, id, time));
    if (error) {
        std::free(error);
        return false;
    }
    return true;
}

} // namespace platform::x11
