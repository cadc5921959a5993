#include "platform/x11/WindowDecorations.h"

#include "platform/x11/X11Connection.h"

#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {
// The Motif hints every window manager reads: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kHintsFunctions = 1;
constexpr std::uint32_t kHintsDecorations = 2;
constexpr std::uint32_t kFunctionsAll = 1;
// Border alone: a resize handle makes some window managers (openbox) draw the title bar as well.
constexpr std::uint32_t kDecorBorder = 2;
} // namespace

bool WindowDecorations::SetBorderOnly(QWidget* window) {
    xcb_connection_t* connection = X11Connection::Ui();
    if (!connection || !window)
        return false;
    const auto id = xcb_window_t(window->winId());
    if (!id)
        return false;
    static const char name[] = "_MOTIF_WM_HINTS";
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr),
        &std::free);
    if (!atom)
        return false;
    const std::uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, kFunctionsAll, kDecorBorder, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom->atom, atom->atom, 32, 5, hints);
    xcb_flush(connection);
    return true;
}

} // namespace platform::x11
