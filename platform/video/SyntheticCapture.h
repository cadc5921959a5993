/*
 * Declares a capture that needs no device: its state is the options it was opened with, the
 * current format and control values, and counters shared with the backend that made it.
 */
#pragma once

#include "platform/video/Capture.h"
#include "platform/video/SyntheticVideoBackend.h"

#include <map>

namespace platform::video {

// One open synthetic camera (see SyntheticVideoBackend).
class SyntheticCapture final : public Capture {
public:
    SyntheticCapture(SyntheticVideoBackend::Options options,
                     std::shared_ptr<SyntheticVideoBackend::Counters> counters);
    ~SyntheticCapture() override;

    std::vector<VideoControl> Controls() override;
    platform::Status SetControl(std::uint32_t id, int value) override;
    std::vector<VideoFormat> Formats() override;
    VideoFormat CurrentFormat() const override { return format_; }

    // The first letter sits in the lowest byte, the layout of V4L2 format codes, which gives
    // 0x34424752.
    static constexpr std::uint32_t kPixelFormat = 'R' | ('G' << 8) | ('B' << 16) | ('4' << 24);

protected:
    platform::Status BeginStream() override;
    ReadResult ReadFrame(QImage* frame, QString* error) override;
    // Nothing to give back: BeginStream takes no buffers.
    void EndStream() override {}
    platform::Status ApplyFormat(const VideoFormat& format) override;
    void CloseDevice() override;

private:
    SyntheticVideoBackend::Options options_;
    // Shared ownership lets CloseDevice still count when the backend is already gone.
    std::shared_ptr<SyntheticVideoBackend::Counters> counters_;
    VideoFormat format_;
    std::map<std::uint32_t, int> values_;
    // Read on the reader thread only while it runs.
    int delivered_ = 0;
    int started_ = 0;
    bool closed_ = false;
};

} // namespace platform::video
