#pragma once

#include "platform/video/V4l2Io.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <linux/videodev2.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <vector>

// A Video4Linux2 driver in miniature: it answers the calls a capture makes as a camera would,
// fills each dequeued buffer with the bytes the test gives, and can fail DQBUF part-way.
class FakeV4l2Io final : public platform::video::V4l2Io {
public:
    struct Node {
        std::string path;
        std::string card;
        std::uint32_t caps = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
        std::vector<std::uint32_t> formats{V4L2_PIX_FMT_YUYV};
    };

    std::vector<Node> nodes;
    int width = 4;
    int height = 2;
    // Padding the driver adds to each YUYV row.
    int rowPadding = 0;
    // The bytes of frame number n (from 1).
    std::function<std::vector<std::uint8_t>(int)> frameBytes;
    // DQBUF fails with dqbufErrno once this many frames have been taken; -1 never.
    int failDqbufAfter = -1;
    int dqbufErrno = ENODEV;

    int OpenFds() const {
        std::lock_guard lock(mutex_);
        return openFds_;
    }
    int MappedBuffers() const {
        std::lock_guard lock(mutex_);
        return mapped_;
    }
    std::uint32_t FormatSet() const {
        std::lock_guard lock(mutex_);
        return pixelFormat_;
    }

    std::vector<std::string> Nodes() override {
        std::vector<std::string> paths;
        for (const Node& n : nodes)
            paths.push_back(n.path);
        return paths;
    }

    int Open(const std::string& path) override {
        std::lock_guard lock(mutex_);
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].path == path) {
                ++openFds_;
                return kFirstFd + int(i);
            }
        errno = ENOENT;
        return -1;
    }

    int Close(int) override {
        std::lock_guard lock(mutex_);
        --openFds_;
        return 0;
    }

    int Ioctl(int fd, unsigned long request, void* argument) override {
        std::lock_guard lock(mutex_);
        const Node& node = nodes.at(std::size_t(fd - kFirstFd));
        switch (request) {
        case VIDIOC_QUERYCAP: {
            auto* cap = static_cast<v4l2_capability*>(argument);
            *cap = {};
            Copy(cap->driver, "fake");
            Copy(cap->card, node.card);
            cap->device_caps = node.caps;
            // The whole device captures (its other node does), as with a camera's metadata node.
            cap->capabilities = node.caps | V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_DEVICE_CAPS;
            return 0;
        }
        case VIDIOC_ENUM_FMT: {
            auto* desc = static_cast<v4l2_fmtdesc*>(argument);
            if (desc->type != V4L2_BUF_TYPE_VIDEO_CAPTURE || desc->index >= node.formats.size())
                return Fail(EINVAL);
            desc->pixelformat = node.formats[desc->index];
            Copy(desc->description, desc->pixelformat == V4L2_PIX_FMT_YUYV ? "YUYV 4:2:2" : "Motion-JPEG");
            return 0;
        }
        case VIDIOC_S_FMT: {
            if (!buffers_.empty())
                return Fail(EBUSY);
            auto& pix = static_cast<v4l2_format*>(argument)->fmt.pix;
            bool offered = false;
            for (std::uint32_t f : node.formats)
                offered = offered || f == pix.pixelformat;
            // A driver answers with the nearest it has: its own size, its first format.
            pix.pixelformat = offered ? pix.pixelformat : node.formats.front();
            pix.width = std::uint32_t(width);
            pix.height = std::uint32_t(height);
            pix.field = V4L2_FIELD_NONE;
            const bool yuyv = pix.pixelformat == V4L2_PIX_FMT_YUYV;
            pix.bytesperline = yuyv ? std::uint32_t(width * 2 + rowPadding) : 0;
            pix.sizeimage =
                yuyv ? pix.bytesperline * std::uint32_t(height) : std::uint32_t(width * height * 4 + 4096);
            pixelFormat_ = pix.pixelformat;
            sizeImage_ = pix.sizeimage;
            return 0;
        }
        case VIDIOC_REQBUFS: {
            auto* req = static_cast<v4l2_requestbuffers*>(argument);
            if (req->memory != V4L2_MEMORY_MMAP)
                return Fail(EINVAL);
            queue_.clear();
            buffers_.assign(std::min<std::uint32_t>(req->count, 3), std::vector<std::uint8_t>(sizeImage_));
            req->count = std::uint32_t(buffers_.size());
            return 0;
        }
        case VIDIOC_QUERYBUF: {
            auto* buf = static_cast<v4l2_buffer*>(argument);
            if (buf->index >= buffers_.size())
                return Fail(EINVAL);
            buf->length = std::uint32_t(buffers_[buf->index].size());
            buf->m.offset = buf->index * kOffsetStep;
            return 0;
        }
        case VIDIOC_QBUF: {
            auto* buf = static_cast<v4l2_buffer*>(argument);
            if (buf->index >= buffers_.size())
                return Fail(EINVAL);
            queue_.push_back(buf->index);
            return 0;
        }
        case VIDIOC_DQBUF: {
            if (failDqbufAfter >= 0 && taken_ >= failDqbufAfter)
                return Fail(dqbufErrno);
            if (!streaming_ || queue_.empty())
                return Fail(EAGAIN);
            auto* buf = static_cast<v4l2_buffer*>(argument);
            buf->index = queue_.front();
            queue_.pop_front();
            const std::vector<std::uint8_t> bytes =
                frameBytes ? frameBytes(++taken_) : std::vector<std::uint8_t>();
            std::vector<std::uint8_t>& target = buffers_[buf->index];
            const std::size_t n = std::min(bytes.size(), target.size());
            std::memcpy(target.data(), bytes.data(), n);
            buf->bytesused = std::uint32_t(n);
            buf->flags = 0;
            return 0;
        }
        case VIDIOC_STREAMON:
            streaming_ = true;
            return 0;
        case VIDIOC_STREAMOFF:
            streaming_ = false;
            queue_.clear();
            return 0;
        case VIDIOC_QUERYCTRL: {
            auto* query = static_cast<v4l2_queryctrl*>(argument);
            const std::uint32_t after = query->id & ~std::uint32_t(V4L2_CTRL_FLAG_NEXT_CTRL);
            if (!(query->id & V4L2_CTRL_FLAG_NEXT_CTRL) || after >= V4L2_CID_POWER_LINE_FREQUENCY)
                return Fail(EINVAL);
            *query = {};
            if (after < V4L2_CID_BRIGHTNESS) {
                query->id = V4L2_CID_BRIGHTNESS;
                query->type = V4L2_CTRL_TYPE_INTEGER;
                Copy(query->name, "Brightness");
                query->maximum = 255;
                query->step = 1;
                query->default_value = 128;
            } else {
                query->id = V4L2_CID_POWER_LINE_FREQUENCY;
                query->type = V4L2_CTRL_TYPE_MENU;
                Copy(query->name, "Power Line Frequency");
                query->maximum = 2;
                query->step = 1;
                query->default_value = 1;
            }
            return 0;
        }
        case VIDIOC_QUERYMENU: {
            auto* item = static_cast<v4l2_querymenu*>(argument);
            static const char* const names[] = {"Disabled", "50 Hz", "60 Hz"};
            if (item->index > 2)
                return Fail(EINVAL);
            std::uint8_t name[32];
            Copy(name, names[item->index]);
            std::memcpy(item->name, name, sizeof name);
            return 0;
        }
        case VIDIOC_G_CTRL: {
            auto* control = static_cast<v4l2_control*>(argument);
            control->value = controls_[control->id];
            return 0;
        }
        case VIDIOC_S_CTRL: {
            auto* control = static_cast<v4l2_control*>(argument);
            controls_[control->id] = control->value;
            return 0;
        }
        default:
            return Fail(ENOTTY);
        }
    }

    void* Map(int, std::size_t length, off_t offset) override {
        std::lock_guard lock(mutex_);
        const std::size_t index = std::size_t(offset) / kOffsetStep;
        if (index >= buffers_.size() || length > buffers_[index].size()) {
            errno = EINVAL;
            return MAP_FAILED;
        }
        ++mapped_;
        return buffers_[index].data();
    }

    int Unmap(void*, std::size_t) override {
        std::lock_guard lock(mutex_);
        --mapped_;
        return 0;
    }

    int WaitReadable(int, int timeoutMs) override {
        {
            std::lock_guard lock(mutex_);
            if ((streaming_ && !queue_.empty()) || (failDqbufAfter >= 0 && taken_ >= failDqbufAfter))
                return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 5)));
        return 0;
    }

    int ControlValue(std::uint32_t id) {
        std::lock_guard lock(mutex_);
        return controls_[id];
    }

private:
    static constexpr int kFirstFd = 100;
    static constexpr std::size_t kOffsetStep = 1 << 20;

    template <std::size_t N> static void Copy(std::uint8_t (&field)[N], const std::string& text) {
        const std::size_t n = std::min(text.size(), N - 1);
        std::memcpy(field, text.data(), n);
        field[n] = 0;
    }

    static int Fail(int error) {
        errno = error;
        return -1;
    }

    mutable std::mutex mutex_;
    int openFds_ = 0;
    int mapped_ = 0;
    std::uint32_t pixelFormat_ = 0;
    std::uint32_t sizeImage_ = 0;
    std::vector<std::vector<std::uint8_t>> buffers_;
    std::deque<std::uint32_t> queue_;
    bool streaming_ = false;
    int taken_ = 0;
    std::map<std::uint32_t, int> controls_{{V4L2_CID_BRIGHTNESS, 128}, {V4L2_CID_POWER_LINE_FREQUENCY, 1}};
};
