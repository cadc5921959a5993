#include "platform/x11/ServerKeyboard.h"

#include "platform/x11/X11Connection.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using Reply = std::unique_ptr<T, FreeDeleter>;
} // namespace

KeyboardMap ServerKeyboard::Read(xcb_connection_t* connection) {
    if (!connection)
        return {};
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const std::uint8_t minCode = setup->min_keycode;
    const std::uint8_t count = std::uint8_t(setup->max_keycode - setup->min_keycode + 1);
    auto mapCookie = xcb_get_keyboard_mapping(connection, minCode, count);
    auto modCookie = xcb_get_modifier_mapping(connection);
    Reply<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(connection, mapCookie, nullptr));
    Reply<xcb_get_modifier_mapping_reply_t> modifiers(
        xcb_get_modifier_mapping_reply(connection, modCookie, nullptr));
    if (!mapping || !modifiers)
        return {};
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int symCount = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    const xcb_keycode_t* mods = xcb_get_modifier_mapping_keycodes(modifiers.get());
    // The claimed table size is checked against the bytes that arrived.
    const int claimed = std::max(xcb_get_modifier_mapping_keycodes_length(modifiers.get()), 0);
    const int modCount = int(std::min<std::size_t>(std::size_t(claimed), std::size_t(modifiers->length) * 4));
    return KeyboardMap(
        minCode, mapping->keysyms_per_keycode, std::vector<std::uint32_t>(syms, syms + std::max(symCount, 0)),
        modifiers->keycodes_per_modifier, std::vector<std::uint8_t>(mods, mods + std::max(modCount, 0)));
}

KeyboardMap ServerKeyboard::ReadUi() {
    return Read(X11Connection::Ui());
}

} // namespace platform::x11
