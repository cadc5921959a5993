#pragma once

#include "platform/x11/KeyboardMap.h"

struct xcb_connection_t;

namespace platform::x11 {

// Reads the server's keyboard and modifier mappings.
class ServerKeyboard {
public:
    // An empty map when the connection is missing or the server does not answer.
    static KeyboardMap Read(xcb_connection_t* connection);
    // Over the UI thread's connection.
    static KeyboardMap ReadUi();
};

} // namespace platform::x11
