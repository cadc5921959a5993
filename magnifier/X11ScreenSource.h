#pragma once

#include "magnifier/ScreenSource.h"
#include "platform/x11/BlockGrabber.h"

namespace magnifier {

// The screen through the platform's block grabber, the pointer image through XFixes.
class X11ScreenSource : public ScreenSource {
public:
    QRect Bounds() override { return grabber_.Bounds(); }
    QImage Grab(const QRect& area) override { return grabber_.Grab(area); }
    std::optional<platform::x11::CursorImage> Cursor() override { return cursor_.Read(); }

private:
    platform::x11::BlockGrabber grabber_;
    platform::x11::CursorReader cursor_;
};

} // namespace magnifier
