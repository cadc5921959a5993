#pragma once

#include "platform/video/VideoTypes.h"

#include <QString>
#include <memory>
#include <vector>

namespace platform::video {

class Capture;

// Where video input devices come from: the system's cameras, or the synthetic device of the
// tests.
class VideoDeviceBackend {
public:
    virtual ~VideoDeviceBackend() = default;
    virtual std::vector<VideoDeviceInfo> Enumerate() = 0;
    // The device opened and set to a picture format it can deliver; null with the reason.
    virtual std::unique_ptr<Capture> Open(const VideoDeviceInfo& device, QString* error) = 0;
};

} // namespace platform::video
