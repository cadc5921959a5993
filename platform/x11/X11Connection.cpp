#include "platform/x11/X11Connection.h"

#include <QGuiApplication>
#include <cstdlib>
#include <xcb/xcb.h>

namespace platform::x11 {

xcb_connection_t* X11Connection::Ui() {
    auto* app = qGuiApp;
    if (!app)
        return nullptr;
    auto* native = app->nativeInterface<QNativeInterface::QX11Application>();
    return native ? native->connection() : nullptr;
}

xcb_screen_t* X11Connection::UiScreen() {
    xcb_connection_t* c = Ui();
    if (!c)
        return nullptr;
    // Qt connects to the display named by DISPLAY; its screen number picks the root.
    int number = 0;
    char* host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &number))
        std::free(host);
    else
        number = 0;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    xcb_screen_t* first = it.rem ? it.data : nullptr;
    for (int i = 0; it.rem; xcb_screen_next(&it), ++i)
        if (i == number)
            return it.data;
    return first;
}

std::uint32_t X11Connection::UiRoot() {
    const xcb_screen_t* screen = UiScreen();
    return screen ? screen->root : 0;
}

} // namespace platform::x11
