#include "platform/x11/PointerConfinement.h"

#include "platform/x11/X11Connection.h"

#include <algorithm>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

namespace platform::x11 {

namespace {

// Barriers arrived with version 5 of the extension. xcb closes the connection when a request
// goes to an extension the server lacks, so its presence comes first.
bool HasBarriers(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!extension || !extension->present)
        return false;
    xcb_xfixes_query_version_reply_t* reply =
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 5, 0), nullptr);
    const bool ok = reply && reply->major_version >= 5;
    std::free(reply);
    return ok;
}

std::uint16_t Coordinate(int value) {
    return static_cast<std::uint16_t>(std::clamp(value, 0, 0xFFFF));
}

} // namespace

std::unique_ptr<PointerConfinement> PointerConfinement::Confine(const QRect& screenRect) {
    xcb_connection_t* c = X11Connection::Ui();
    const std::uint32_t root = X11Connection::UiRoot();
    if (!c || !root || screenRect.width() <= 0 || screenRect.height() <= 0 || !HasBarriers(c))
        return nullptr;

    // The pointer may rest on the pixels left <= x < right, top <= y < bottom. Each barrier
    // reaches one pixel past the corners so that no diagonal move slips between two of them.
    const int left = screenRect.x();
    const int top = screenRect.y();
    const int right = screenRect.x() + screenRect.width();
    const int bottom = screenRect.y() + screenRect.height();
    const int lines[4][4] = {
        {left, top - 1, left, bottom + 1},
        {right, top - 1, right, bottom + 1},
        {left - 1, top, right + 1, top},
        {left - 1, bottom, right + 1, bottom},
    };
    std::array<std::uint32_t, 4> barriers{};
    std::array<xcb_void_cookie_t, 4> cookies{};
    for (int i = 0; i < 4; ++i) {
        barriers[i] = xcb_generate_id(c);
        // No direction named: blocked both ways, for every device.
        cookies[i] = xcb_xfixes_create_pointer_barrier_checked(c, barriers[i], root, Coordinate(lines[i][0]),
                                                               Coordinate(lines[i][1]), Coordinate(lines[i][2]),
                                                               Coordinate(lines[i][3]), 0, 0, nullptr);
    }
    bool ok = true;
    for (int i = 0; i < 4; ++i) {
        if (xcb_generic_error_t* error = xcb_request_check(c, cookies[i])) {
            ok = false;
            std::free(error);
            barriers[i] = 0;
        }
    }
    if (!ok) {
        for (std::uint32_t barrier : barriers)
            if (barrier)
                xcb_xfixes_delete_pointer_barrier(c, barrier);
        xcb_flush(c);
        return nullptr;
    }
    return std::unique_ptr<PointerConfinement>(new PointerConfinement(c, barriers, screenRect));
}

PointerConfinement::PointerConfinement(xcb_connection_t* connection, const std::array<std::uint32_t, 4>& barriers,
                                       const QRect& rectangle)
    : connection_(connection), barriers_(barriers), rectangle_(rectangle) {}

QPoint PointerConfinement::BringBack(QPoint screenPoint) const {
    const QPoint inside(
        std::clamp(screenPoint.x(), rectangle_.x(), rectangle_.x() + rectangle_.width() - 1),
        std::clamp(screenPoint.y(), rectangle_.y(), rectangle_.y() + rectangle_.height() - 1));
    if (inside != screenPoint && X11Connection::Ui() == connection_) {
        xcb_warp_pointer(connection_, XCB_NONE, X11Connection::UiRoot(), 0, 0, 0, 0,
                         static_cast<std::int16_t>(inside.x()), static_cast<std::int16_t>(inside.y()));
        xcb_flush(connection_);
    }
    return inside;
}

PointerConfinement::~PointerConfinement() {
    // When the application's connection is gone first, the server has removed the barriers.
    if (X11Connection::Ui() != connection_)
        return;
    for (std::uint32_t barrier : barriers_)
        xcb_xfixes_delete_pointer_barrier(connection_, barrier);
    xcb_flush(connection_);
}

} // namespace platform::x11
