#include "platform/x11/WindowDecorations.h"

#include "platform/x11/X11Connection.h"
#include "platform/x11/XcbReply.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {
// The Motif hints every window manager reads: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kHintsFunctions = 1;
constexpr std::uint32_t kHintsDecorations = 2;
constexpr std::uint32_t kFunctionsAll = 1;
// Border alone: a resize handle makes some window managers (openbox) draw the title bar as well.
constexpr std::uint32_t kDecorBorder = 2;

constexpr std::uint32_t kNetWmStateAdd = 1;
constexpr std::uint32_t kSourceApplication = 1;
// A state list holds a handful of atoms.
constexpr std::uint32_t kMaxStateAtoms = 64;

xcb_atom_t MakeAtom(xcb_connection_t* c, const char* name) {
    const auto reply = xcbreply::Read(xcb_intern_atom_reply, c,
                                      xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}
// The window's native id on the connection; 0 without either.
xcb_window_t NativeWindow(xcb_connection_t* c, QWidget* window) {
    return c && window ? xcb_window_t(window->winId()) : 0;
}
} // namespace

bool WindowDecorations::SetBorderOnly(QWidget* window) {
    xcb_connection_t* c = X11Connection::Ui();
    const xcb_window_t id = NativeWindow(c, window);
    if (!id)
        return false;
    const xcb_atom_t hintsAtom = MakeAtom(c, "_MOTIF_WM_HINTS");
    if (hintsAtom == XCB_ATOM_NONE)
        return false;
    const std::uint32_t hints[5] = {kHintsFunctions | kHintsDecorations, kFunctionsAll, kDecorBorder, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hintsAtom, hintsAtom, 32, 5, hints);
    xcb_flush(c);
    return true;
}

bool WindowDecorations::SkipTaskbarAndPager(QWidget* window) {
    xcb_connection_t* c = X11Connection::Ui();
    const xcb_window_t id = NativeWindow(c, window);
    if (!id)
        return false;
    const xcb_atom_t state = MakeAtom(c, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> skip = {MakeAtom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                            MakeAtom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE || skip[0] == XCB_ATOM_NONE || skip[1] == XCB_ATOM_NONE)
        return false;
    const auto attributes =
        xcbreply::Read(xcb_get_window_attributes_reply, c, xcb_get_window_attributes(c, id));
    if (!attributes)
        return false;
    if (attributes->map_state != XCB_MAP_STATE_UNMAPPED) {
        // The window manager owns the state of a window it shows: only it may change the list.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = state;
        message.data.data32[0] = kNetWmStateAdd;
        message.data.data32[1] = skip[0];
        message.data.data32[2] = skip[1];
        message.data.data32[3] = kSourceApplication;
        xcb_send_event(c, 0, X11Connection::UiRoot(),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
        return true;
    }
    // Before the map the list is the window's own; the states already in it are kept.
    std::vector<xcb_atom_t> atoms;
    if (const auto current = xcbreply::Property(c, id, state, XCB_ATOM_ATOM, kMaxStateAtoms);
        current && current->type == XCB_ATOM_ATOM && current->format == 32) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get()));
        atoms.assign(values, values + xcbreply::ValueBytes(current.get()) / 4);
    }
    for (const xcb_atom_t atom : skip)
        if (std::find(atoms.begin(), atoms.end(), atom) == atoms.end())
            atoms.push_back(atom);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, std::uint32_t(atoms.size()),
                        atoms.data());
    xcb_flush(c);
    return true;
}

} // namespace platform::x11
