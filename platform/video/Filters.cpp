/*
 * Lists the video devices of one backend at construction and opens captures from that list by
 * index.
 */
#include "platform/video/Filters.h"

#include "platform/video/Capture.h"
#include "platform/video/V4l2Backend.h"

#include <QObject>

namespace platform::video {

Filters::Filters() : Filters(std::make_unique<V4l2Backend>()) {}

// devices_ is filled through backend_, so backend_ must stay declared before it in the class.
Filters::Filters(std::unique_ptr<VideoDeviceBackend> backend)
    : backend_(std::move(backend)), devices_(backend_->Enumerate()) {}

Filters::~Filters() = default;

std::unique_ptr<Capture> Filters::CreateCapture(int index, QString* error) const {
    if (index < 0 || std::size_t(index) >= devices_.size()) {
        *error = QObject::tr("There is no video device number %1.").arg(index);
        return nullptr;
    }
    return backend_->Open(devices_[std::size_t(index)], error);
}

} // namespace platform::video
