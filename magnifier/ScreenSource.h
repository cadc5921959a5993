#pragma once

#include "platform/x11/CursorImage.h"

#include <QImage>
#include <QRect>
#include <optional>

namespace magnifier {

// Where the magnifier's pixels come from: the X server (X11ScreenSource) or a test's picture.
class ScreenSource {
public:
    virtual ~ScreenSource() = default;
    // What can be grabbed, in screen coordinates.
    virtual QRect Bounds() = 0;
    // area, inside Bounds(), as Format_RGB32; null when it cannot be read.
    virtual QImage Grab(const QRect& area) = 0;
    // The pointer's image; nullopt when there is none to draw.
    virtual std::optional<platform::x11::CursorImage> Cursor() = 0;
};

} // namespace magnifier
