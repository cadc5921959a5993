#include "shell/VideoDeviceService.h"

#include "platform/video/Capture.h"
#include "platform/video/Filters.h"

#include <algorithm>

namespace shell {

VideoDeviceService& VideoDeviceService::Default() {
    static VideoDeviceService service;
    return service;
}

VideoDeviceService::VideoDeviceService() : filters_(std::make_unique<platform::video::Filters>()) {}

VideoDeviceService::~VideoDeviceService() = default;

int VideoDeviceService::Count() const {
    return int(filters_->VideoInputDevices().size());
}

int VideoDeviceService::ClampDeviceIndex(int index) const {
    const int count = Count();
    return count == 0 ? -1 : std::clamp(index, 0, count - 1);
}

std::unique_ptr<platform::video::Capture> VideoDeviceService::CreateCapture(int index, QString* error) const {
    return filters_->CreateCapture(index, error);
}

void VideoDeviceService::UseFilters(std::unique_ptr<platform::video::Filters> filters) {
    if (filters)
        filters_ = std::move(filters);
}

} // namespace shell
