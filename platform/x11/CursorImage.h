#pragma once

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace platform::x11 {

// The pointer's current image as the X server shows it (XFixes).
struct CursorImage {
    QImage image;             // Format_ARGB32_Premultiplied
    QPoint hotSpot;           // inside the image
    QPoint position;          // of the hot spot, on the screen
    std::uint32_t serial = 0; // changes when the pointer's image changes

    // nullopt without an X server, without XFixes, or when the server refuses. A one-off read;
    // a CursorReader serves repeated ones.
    static std::optional<CursorImage> Current();
};

// Reads the pointer's image again and again through Qt's connection. XFixes wants its version
// announced before the first request on a connection: the reader does it at its first read.
class CursorReader {
public:
    // As CursorImage::Current().
    std::optional<CursorImage> Read();

private:
    xcb_connection_t* announced_ = nullptr; // the connection the version went out on
    bool ready_ = false;                    // whether it speaks a version that has the request
};

} // namespace platform::x11
