#include "platform/x11/BlockGrabber.h"

#include "platform/x11/RootPixelReader.h"
#include "platform/x11/ScreenCapture.h"
#include "platform/x11/X11Connection.h"

namespace platform::x11 {

struct BlockGrabber::Grabber : RootPixelReader {
    using RootPixelReader::RootPixelReader;
};

BlockGrabber::BlockGrabber() {
    if (xcb_connection_t* connection = X11Connection::Ui())
        if (const xcb_screen_t* screen = X11Connection::UiScreen())
            grabber_ = std::make_unique<Grabber>(connection, screen);
}

bool BlockGrabber::Available() const {
    return grabber_ != nullptr;
}

BlockGrabber::~BlockGrabber() {
    // Qt's connection may already be gone (the application object ended first).
    if (grabber_ && X11Connection::Ui() != grabber_->Connection())
        grabber_->Abandon();
}

QRect BlockGrabber::Bounds() {
    if (!grabber_)
        return {};
    // The root changes size only with the monitors: read it again only when they change.
    const QRect desktop = ScreenCapture::GetVirtualScreenBounds();
    if (desktop != desktop_ || root_.isEmpty()) {
        desktop_ = desktop;
        root_ = grabber_->RootRect();
    }
    return root_ & desktop_;
}

QImage BlockGrabber::Grab(const QRect& area) {
    if (!grabber_ || area.isEmpty())
        return {};
    return grabber_->Grab(area);
}

std::uint32_t BlockGrabber::LastSegmentId() const {
    return grabber_ ? grabber_->LastSegmentId() : 0;
}

bool BlockGrabber::UsesSharedMemory() const {
    return grabber_ && grabber_->UsesSharedMemory();
}

} // namespace platform::x11
