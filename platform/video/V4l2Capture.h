#pragma once

#include "platform/video/Capture.h"

#include <string>

namespace platform::video {

class V4l2Io;

// One Video4Linux2 device streaming through memory-mapped buffers. Frames in YUYV or MJPEG
// become images; the device is asked for one of those two.
class V4l2Capture final : public Capture {
public:
    // Opens the node and sets a picture format; null with the reason.
    static std::unique_ptr<V4l2Capture> Open(V4l2Io& io, const std::string& path, QString* error);
    ~V4l2Capture() override;

    std::vector<VideoControl> Controls() override;
    platform::Status SetControl(std::uint32_t id, int value) override;
    std::vector<VideoFormat> Formats() override;
    VideoFormat CurrentFormat() const override { return format_; }

    // The picture sizes the capture asks for first.
    static constexpr int kPreferredWidth = 640;
    static constexpr int kPreferredHeight = 480;

protected:
    platform::Status BeginStream() override;
    ReadResult ReadFrame(QImage* frame, QString* error) override;
    void EndStream() override;
    platform::Status ApplyFormat(const VideoFormat& format) override;
    void CloseDevice() override;

private:
    struct Buffer {
        void* start = nullptr;
        std::size_t length = 0;
    };

    V4l2Capture(V4l2Io& io, int fd) : io_(io), fd_(fd) {}
    void UnmapBuffers();
    QImage Convert(const Buffer& buffer, std::size_t bytesUsed) const;

    V4l2Io& io_;
    int fd_ = -1;
    VideoFormat format_;
    int bytesPerLine_ = 0;
    std::vector<Buffer> buffers_;
    bool streaming_ = false;
};

} // namespace platform::video
