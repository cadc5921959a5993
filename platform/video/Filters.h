#pragma once

#include "platform/video/VideoTypes.h"

#include <QString>
#include <memory>
#include <vector>

namespace platform::video {

class Capture;
class VideoDeviceBackend;

// The video input devices, listed once when made and never refreshed.
class Filters {
public:
    // The system's cameras.
    Filters();
    explicit Filters(std::unique_ptr<VideoDeviceBackend> backend);
    ~Filters();
    Filters(const Filters&) = delete;
    Filters& operator=(const Filters&) = delete;

    const std::vector<VideoDeviceInfo>& VideoInputDevices() const { return devices_; }
    // Opens device number index; null with the reason when it is out of range or fails.
    std::unique_ptr<Capture> CreateCapture(int index, QString* error) const;

private:
    std::unique_ptr<VideoDeviceBackend> backend_;
    std::vector<VideoDeviceInfo> devices_;
};

} // namespace platform::video
