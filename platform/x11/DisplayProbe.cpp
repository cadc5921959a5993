/*
 * Opens a throwaway connection, notes whether it failed, and closes it again.
 */
#include "platform/x11/DisplayProbe.h"

#include <xcb/xcb.h>

namespace platform::x11 {

bool CanConnect(const QByteArray& display, QString* reason) {
    xcb_connection_t* connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    const int error = xcb_connection_has_error(connection);
    // xcb_connect returns an object even on failure, which must be released too; the error is read
    // first because this call frees it.
    xcb_disconnect(connection);
    if (error && reason)
        *reason = QStringLiteral("cannot connect to the X display %1")
                      .arg(QString::fromLocal8Bit(display.isEmpty() ? qgetenv("DISPLAY") : display));
    return error == 0;
}

} // namespace platform::x11
