#pragma once

// Internal to platform/x11: reading replies and property values safely.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace platform::x11::xcbreply {

template <class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A reply, or null when the request failed (typically: the window is gone); the error is freed
// here so that it never reaches Qt's event queue as an unexpected error.
template <class T, class Cookie>
Reply<T> Read(T* (*read)(xcb_connection_t*, Cookie, xcb_generic_error_t**), xcb_connection_t* c,
              Cookie cookie) {
    xcb_generic_error_t* error = nullptr;
    Reply<T> reply(read(c, cookie, &error), &std::free);
    std::free(error);
    if (error)
        reply.reset();
    return reply;
}

inline xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    auto reply =
        Read(xcb_intern_atom_reply, c, xcb_intern_atom(c, 1, std::uint16_t(std::strlen(name)), name));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The bytes of a property's value that did arrive; the server's value_len is only a claim.
inline std::size_t ValueBytes(const xcb_get_property_reply_t* reply) {
    const std::size_t claimed = std::size_t(reply->value_len) * (reply->format / 8);
    return std::min<std::size_t>(claimed, std::size_t(reply->length) * 4);
}

// At most words 32-bit units of the property's value; null when the window is gone.
inline Reply<xcb_get_property_reply_t> Property(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property,
                                                xcb_atom_t type, std::uint32_t words) {
    if (property == XCB_ATOM_NONE)
        return {nullptr, &std::free};
    return Read(xcb_get_property_reply, c, xcb_get_property(c, 0, w, property, type, 0, words));
}

} // namespace platform::x11::xcbreply
