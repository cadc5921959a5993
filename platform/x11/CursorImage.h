#pragma once

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <optional>

namespace platform::x11 {

// The pointer's current image as the X server shows it (XFixes).
struct CursorImage {
    QImage image;             // Format_ARGB32_Premultiplied
    QPoint hotSpot;           // inside the image
    QPoint position;          // of the hot spot, on the screen
    std::uint32_t serial = 0; // changes when the pointer's image changes

    // nullopt without an X server, without XFixes, or when the server refuses.
    static std::optional<CursorImage> Current();
};

} // namespace platform::x11
