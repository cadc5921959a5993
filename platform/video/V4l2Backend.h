#pragma once

#include "platform/video/VideoDeviceBackend.h"

namespace platform::video {

class V4l2Io;

// The system's cameras through Video4Linux2: every /dev/video* node that captures video and
// streams, in node-number order, named by its card.
class V4l2Backend final : public VideoDeviceBackend {
public:
    explicit V4l2Backend(V4l2Io* io = nullptr);

    std::vector<VideoDeviceInfo> Enumerate() override;
    std::unique_ptr<Capture> Open(const VideoDeviceInfo& device, QString* error) override;

private:
    V4l2Io& io_;
};

} // namespace platform::video
