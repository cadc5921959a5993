/*
 * Fetches the pointer's picture over Qt's connection and turns it into a CursorImage. Read
 * announces the XFixes version when it meets a new connection, remembers the outcome, and then
 * makes one blocking round trip per call. Code that reads repeatedly should keep its CursorReader,
 * since Current starts a new one and pays for the announcement every time.
 */
#include "platform/x11/CursorImage.h"

#include "platform/x11/X11Connection.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace platform::x11 {

namespace {

template <typename T> std::unique_ptr<T, decltype(&std::free)> Take(T* reply) {
    return std::unique_ptr<T, decltype(&std::free)>(reply, &std::free);
}

// Tells the server the XFixes version this client speaks; true when the server's has
// GetCursorImage (version 1 on).
bool AnnounceXFixes(xcb_connection_t* connection) {
    // xcb owns this cached answer, so it isn't freed, unlike the replies wrapped by Take.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!extension || !extension->present)
        return false;
    auto version = Take(xcb_xfixes_query_version_reply(
        connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION),
        nullptr));
    return version && version->major_version >= 1;
}

} // namespace

std::optional<CursorImage> CursorImage::Current() {
    return CursorReader().Read();
}

std::optional<CursorImage> CursorReader::Read() {
    xcb_connection_t* connection = X11Connection::Ui();
    if (!connection)
        return std::nullopt;
    if (connection != announced_) {
        // Recorded before the outcome is known: a failed announcement isn't tried again until the
        // connection changes.
        announced_ = connection;
        ready_ = AnnounceXFixes(connection);
    }
    if (!ready_)
        return std::nullopt;
    auto reply =
        Take(xcb_xfixes_get_cursor_image_reply(connection, xcb_xfixes_get_cursor_image(connection), nullptr));
    if (!reply)
        return std::nullopt;
    const int width = reply->width;
    const int height = reply->height;
    // The pixels the server claims, checked against those that arrived.
    if (qsizetype(width) * height > xcb_xfixes_get_cursor_image_cursor_image_length(reply.get()))
        return std::nullopt;
    CursorImage cursor;
    cursor.hotSpot = QPoint(reply->xhot, reply->yhot);
    cursor.position = QPoint(reply->x, reply->y);
    cursor.serial = reply->cursor_serial;
    // A cursor of zero size still counts as a result, with a null image but its position and
    // serial filled in.
    if (width > 0 && height > 0) {
        // 32-bit words, alpha in the top byte, colours premultiplied: Qt's premultiplied ARGB.
        cursor.image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        if (cursor.image.isNull())
            return std::nullopt;
        const std::uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(reply.get());
        // The pixel pointer counts 32-bit words and memcpy counts bytes: at width 24, row 2 starts
        // at word 48 and 96 bytes are copied.
        for (int y = 0; y < height; ++y)
            std::memcpy(cursor.image.scanLine(y), pixels + qsizetype(y) * width, std::size_t(width) * 4);
    }
    return cursor;
}

} // namespace platform::x11
