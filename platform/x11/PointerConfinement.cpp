#include "platform/x11/PointerConfinement.h"

#include "platform/x11/X11Connection.h"

#include <cstdlib>
#include <xcb/xcb.h>

namespace platform::x11 {

std::unique_ptr<PointerConfinement> PointerConfinement::Confine(const QRect& screenRect) {
    xcb_connection_t* c = X11Connection::Ui();
    const xcb_screen_t* screen = X11Connection::UiScreen();
    if (!c || !screen || screenRect.width() <= 0 || screenRect.height() <= 0)
        return nullptr;

    // The confining window must be viewable but must never take a click: input-only, left alone
    // by the window manager and put at the bottom of the stack, under every other window.
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t overrideRedirect = 1;
    xcb_create_window(c, 0, window, screen->root, static_cast<std::int16_t>(screenRect.x()),
                      static_cast<std::int16_t>(screenRect.y()), static_cast<std::uint16_t>(screenRect.width()),
                      static_cast<std::uint16_t>(screenRect.height()), 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
    const std::uint32_t below = XCB_STACK_MODE_BELOW;
    xcb_configure_window(c, window, XCB_CONFIG_WINDOW_STACK_MODE, &below);
    xcb_map_window(c, window);

    // Owner events: the application's windows get their pointer events as without the grab.
    const auto mask = static_cast<std::uint16_t>(XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                                 XCB_EVENT_MASK_POINTER_MOTION);
    xcb_grab_pointer_reply_t* reply = xcb_grab_pointer_reply(
        c,
        xcb_grab_pointer(c, 1, screen->root, mask, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, window, XCB_NONE,
                         XCB_CURRENT_TIME),
        nullptr);
    const bool grabbed = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    std::free(reply);
    if (!grabbed) {
        xcb_destroy_window(c, window);
        xcb_flush(c);
        return nullptr;
    }
    return std::unique_ptr<PointerConfinement>(new PointerConfinement(c, window, screenRect));
}

PointerConfinement::PointerConfinement(xcb_connection_t* connection, std::uint32_t window, const QRect& rectangle)
    : connection_(connection), window_(window), rectangle_(rectangle) {}

PointerConfinement::~PointerConfinement() {
    // Qt's connection may already be gone when the application shuts down first.
    if (X11Connection::Ui() != connection_)
        return;
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    xcb_destroy_window(connection_, window_);
    xcb_flush(connection_);
}

} // namespace platform::x11
