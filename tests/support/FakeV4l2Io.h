/*
 * Answers V4L2 calls from memory, so that capture code can run with no camera. Open turns a path
 * into a descriptor that carries the node's index, and Ioctl finds the node from it; format,
 * buffers, queue, streaming flag and control values are one state that the nodes share. A capture
 * goes through S_FMT, which fixes the buffer size, REQBUFS, QUERYBUF with Map, QBUF and STREAMON,
 * then repeats WaitReadable, DQBUF and QBUF. A mutex guards the private state, but the public
 * settings are plain fields: set them before another thread starts calling.
 */
#pragma once

#include "platform/video/V4l2Io.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <linux/videodev2.h>
#include <map>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <utility>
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
        // The discrete sizes of each format, in the device's order. With none the device
        // does not enumerate sizes (ENOTTY) and sends width x height.
        std::map<std::uint32_t, std::vector<std::pair<int, int>>> sizes;
    };

    std::vector<Node> nodes;
    // The size S_FMT answers with for a format that has no listed sizes, whatever size the caller
    // asked for.
    int width = 4;
    int height = 2;
    // Padding the driver adds to each YUYV row.
    int rowPadding = 0;
    // The bytes of frame number n (from 1).
    std::function<std::vector<std::uint8_t>(int)> frameBytes;
    // DQBUF fails with dqbufErrno once this many frames have been taken; -1 never.
    int failDqbufAfter = -1;
    // ENODEV is what a driver reports when the device has gone away.
    int dqbufErrno = ENODEV;

    // What QUERYCTRL reports. For a menu the maximum is the index of the last item, so 2 means
    // items 0 to 2. The value the device holds now is kept apart, in controls_.
    struct Control {
        std::uint32_t id;
        std::uint32_t type;
        const char* name;
        int maximum;
        int defaultValue;
        int minimum = 0;
    };
    // The device's controls, in id order.
    std::vector<Control> controls{
        {V4L2_CID_BRIGHTNESS, V4L2_CTRL_TYPE_INTEGER, "Brightness", 255, 128},
        {V4L2_CID_HFLIP, V4L2_CTRL_TYPE_BOOLEAN, "Horizontal Flip", 1, 0},
        {V4L2_CID_POWER_LINE_FREQUENCY, V4L2_CTRL_TYPE_MENU, "Power Line Frequency", 2, 1},
    };

    // How many QUERYMENU calls the device has answered.
    long MenuQueries() const {
        std::lock_guard lock(mutex_);
        return menuQueries_;
    }

    // Opens less closes: 0 again once each descriptor has been closed.
    int OpenFds() const {
        std::lock_guard lock(mutex_);
        return openFds_;
    }
    // Maps less unmaps, so a test can tell whether a capture gave back what it mapped.
    int MappedBuffers() const {
        std::lock_guard lock(mutex_);
        return mapped_;
    }
    // The format the last S_FMT settled on, which can differ from the one asked for; 0 before the
    // first.
    std::uint32_t FormatSet() const {
        std::lock_guard lock(mutex_);
        return pixelFormat_;
    }
    // The calls that change the device's state, as "S_CTRL Brightness=200", "STREAMOFF",
    // "REQBUFS 0", "S_FMT 4x2", in the order they came.
    std::vector<std::string> Log() const {
        std::lock_guard lock(mutex_);
        return log_;
    }
    void ClearLog() {
        std::lock_guard lock(mutex_);
        log_.clear();
    }

    std::vector<std::string> Nodes() override {
        std::vector<std::string> paths;
        for (const Node& n : nodes)
            paths.push_back(n.path);
        return paths;
    }

    // The descriptor is kFirstFd plus the node's index, so the second node is 101, and opening a
    // node twice gives the same number twice. It is no real descriptor: it means something only to
    // this object.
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
        // at() throws for a number that matches no node, so a descriptor from elsewhere does not
        // pass unnoticed.
        const Node& node = nodes.at(std::size_t(fd - kFirstFd));
        switch (request) {
        case VIDIOC_QUERYCAP: {
            auto* cap = static_cast<v4l2_capability*>(argument);
            *cap = {};
            Copy(cap->driver, "fake");
            Copy(cap->card, node.card);
            // device_caps speaks for this node alone, while capabilities covers the whole device.
            // A caller has to read the first to tell a node that captures from one that does not.
            cap->device_caps = node.caps;
            // The whole device captures (its other node does), as with a camera's metadata node.
            cap->capabilities = node.caps | V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_DEVICE_CAPS;
            return 0;
        }
        case VIDIOC_ENUM_FMT: {
            auto* desc = static_cast<v4l2_fmtdesc*>(argument);
            // EINVAL past the last index is how a caller that counts up from 0 learns that the
            // list has ended.
            if (desc->type != V4L2_BUF_TYPE_VIDEO_CAPTURE || desc->index >= node.formats.size())
                return Fail(EINVAL);
            desc->pixelformat = node.formats[desc->index];
            Copy(desc->description, desc->pixelformat == V4L2_PIX_FMT_YUYV ? "YUYV 4:2:2" : "Motion-JPEG");
            return 0;
        }
        case VIDIOC_S_FMT: {
            // The buffers were sized from the current format, so it cannot change while they
            // exist. REQBUFS with a count of 0 has to come first.
            if (!buffers_.empty())
                return Fail(EBUSY);
            auto& pix = static_cast<v4l2_format*>(argument)->fmt.pix;
            bool offered = false;
            for (std::uint32_t f : node.formats)
                offered = offered || f == pix.pixelformat;
            // A driver answers with the nearest it has: its nearest listed size (or its one
            // size), its first format.
            pix.pixelformat = offered ? pix.pixelformat : node.formats.front();
            const auto [w, h] = NearestSize(node, pix.pixelformat, int(pix.width), int(pix.height));
            pix.width = std::uint32_t(w);
            pix.height = std::uint32_t(h);
            pix.field = V4L2_FIELD_NONE;
            const bool yuyv = pix.pixelformat == V4L2_PIX_FMT_YUYV;
            // YUYV takes two bytes a pixel: 4x2 without padding gives rows of 8 bytes and an image
            // of 16, and with a rowPadding of 4 it gives 12 and 24. A compressed format has no row
            // length, hence 0, and its image size is only an upper bound: 4 * 2 * 4 + 4096 = 4128.
            pix.bytesperline = yuyv ? std::uint32_t(w * 2 + rowPadding) : 0;
            pix.sizeimage = yuyv ? pix.bytesperline * std::uint32_t(h) : std::uint32_t(w * h * 4 + 4096);
            log_.push_back("S_FMT " + std::to_string(w) + "x" + std::to_string(h));
            pixelFormat_ = pix.pixelformat;
            // Kept for REQBUFS, which makes each buffer this long.
            sizeImage_ = pix.sizeimage;
            return 0;
        }
        case VIDIOC_ENUM_FRAMESIZES: {
            auto* size = static_cast<v4l2_frmsizeenum*>(argument);
            if (node.sizes.empty())
                return Fail(ENOTTY);
            const auto found = node.sizes.find(size->pixel_format);
            // A format without a list and an index past the end of one both finish the
            // enumeration.
            if (found == node.sizes.end() || size->index >= found->second.size())
                return Fail(EINVAL);
            size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
            size->discrete.width = std::uint32_t(found->second[size->index].first);
            size->discrete.height = std::uint32_t(found->second[size->index].second);
            return 0;
        }
        case VIDIOC_REQBUFS: {
            auto* req = static_cast<v4l2_requestbuffers*>(argument);
            if (req->memory != V4L2_MEMORY_MMAP)
                return Fail(EINVAL);
            // The log holds the count asked for; the count granted goes back to the caller in the
            // request.
            log_.push_back("REQBUFS " + std::to_string(req->count));
            queue_.clear();
            // At most three buffers are granted, so a request for 4 comes back as 3, and 0 frees
            // them all. The old storage is replaced, so a pointer Map gave earlier must not be
            // used after this.
            buffers_.assign(std::min<std::uint32_t>(req->count, 3), std::vector<std::uint8_t>(sizeImage_));
            req->count = std::uint32_t(buffers_.size());
            return 0;
        }
        case VIDIOC_QUERYBUF: {
            auto* buf = static_cast<v4l2_buffer*>(argument);
            if (buf->index >= buffers_.size())
                return Fail(EINVAL);
            // The caller hands both values on to Map, which finds the buffer from the offset
            // alone: buffer 2 has offset 2 * 1048576 = 2097152.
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
            // Checked before the queue, so the failure comes even when no buffer waits. With
            // frameBytes set and failDqbufAfter at 2, two frames arrive and the third call fails;
            // at 0 the first one does.
            if (failDqbufAfter >= 0 && taken_ >= failDqbufAfter)
                return Fail(dqbufErrno);
            // Nothing to take yet: the answer of a device opened as non-blocking.
            if (!streaming_ || queue_.empty())
                return Fail(EAGAIN);
            auto* buf = static_cast<v4l2_buffer*>(argument);
            buf->index = queue_.front();
            queue_.pop_front();
            // frameBytes runs with the mutex held, so it must not call a method of this object
            // that locks. The frame number runs on through STREAMOFF and a new STREAMON, as
            // nothing sets taken_ back.
            const std::vector<std::uint8_t> bytes =
                frameBytes ? frameBytes(++taken_) : std::vector<std::uint8_t>();
            std::vector<std::uint8_t>& target = buffers_[buf->index];
            // A frame longer than the buffer is cut. A shorter one leaves the older bytes behind
            // it, so only the first bytesused bytes belong to this frame.
            const std::size_t n = std::min(bytes.size(), target.size());
            std::memcpy(target.data(), bytes.data(), n);
            buf->bytesused = std::uint32_t(n);
            buf->flags = 0;
            return 0;
        }
        case VIDIOC_STREAMON:
            log_.push_back("STREAMON");
            streaming_ = true;
            return 0;
        case VIDIOC_STREAMOFF:
            log_.push_back("STREAMOFF");
            streaming_ = false;
            // Stopping takes the buffers off the queue, so they must be queued again before a new
            // stream can deliver.
            queue_.clear();
            return 0;
        case VIDIOC_QUERYCTRL: {
            auto* query = static_cast<v4l2_queryctrl*>(argument);
            // A caller walks the controls by passing the last id it got together with this flag,
            // starting from 0, until EINVAL ends the walk. Without the flag the id must match
            // exactly.
            const bool next = query->id & V4L2_CTRL_FLAG_NEXT_CTRL;
            const std::uint32_t id = query->id & ~std::uint32_t(V4L2_CTRL_FLAG_NEXT_CTRL);
            // The controls are in id order: NEXT_CTRL asks for the first past id.
            const Control* found = nullptr;
            for (const Control& c : controls)
                if (!found && (next ? c.id > id : c.id == id))
                    found = &c;
            if (!found)
                return Fail(EINVAL);
            *query = {};
            query->id = found->id;
            query->type = found->type;
            Copy(query->name, found->name);
            query->minimum = found->minimum;
            query->maximum = found->maximum;
            query->step = 1;
            query->default_value = found->defaultValue;
            return 0;
        }
        case VIDIOC_QUERYMENU: {
            auto* item = static_cast<v4l2_querymenu*>(argument);
            // These names answer for any menu control, since the id in the request is not looked
            // at.
            static const char* const names[] = {"Disabled", "50 Hz", "60 Hz"};
            // Counted ahead of the index check, so a refused query counts too.
            ++menuQueries_;
            if (item->index > 2)
                return Fail(EINVAL);
            std::uint8_t name[32];
            Copy(name, names[item->index]);
            std::memcpy(item->name, name, sizeof name);
            return 0;
        }
        case VIDIOC_G_CTRL: {
            auto* control = static_cast<v4l2_control*>(argument);
            // An id with no stored value reads as 0.
            control->value = controls_[control->id];
            return 0;
        }
        case VIDIOC_S_CTRL: {
            auto* control = static_cast<v4l2_control*>(argument);
            const Control* known = nullptr;
            for (const Control& c : controls)
                known = c.id == control->id ? &c : known;
            if (!known)
                return Fail(EINVAL);
            // Kept as written, so a test sees exactly the value the caller sent.
            log_.push_back(std::string("S_CTRL ") + known->name + "=" + std::to_string(control->value));
            controls_[control->id] = control->value;
            return 0;
        }
        default:
            return Fail(ENOTTY);
        }
    }

    // Gives out the buffer's own storage in place of a mapping, so the bytes DQBUF writes show at
    // once through the caller's pointer. The offset must be one from QUERYBUF: 1048576 leads to
    // buffer 1.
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
            // Readable also when the set failure is due, so that a caller who waits first still
            // goes on to DQBUF and meets the error.
            if ((streaming_ && !queue_.empty()) || (failDqbufAfter >= 0 && taken_ >= failDqbufAfter))
                return 1;
        }
        // The lock is released by now, so another thread can queue a buffer or stop the stream
        // meanwhile. The sleep is 5 ms at most, however long the timeout, and 0 then reports that
        // nothing came.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 5)));
        return 0;
    }

    // Not const because the lookup adds an entry of 0 for an id the device has no value for.
    int ControlValue(std::uint32_t id) {
        std::lock_guard lock(mutex_);
        return controls_[id];
    }

private:
    static constexpr int kFirstFd = 100;
    // The distance between the offsets of neighbouring buffers. QUERYBUF multiplies by it and Map
    // divides by it, so both must use the same value.
    static constexpr std::size_t kOffsetStep = 1 << 20;

    // A driver sets the listed size nearest the one asked for.
    std::pair<int, int> NearestSize(const Node& node, std::uint32_t format, int w, int h) const {
        const auto found = node.sizes.find(format);
        if (found == node.sizes.end() || found->second.empty())
            return {width, height};
        std::pair<int, int> best = found->second.front();
        // Nearness is the difference in pixel count, and the earlier size wins a tie. For 700x500
        // (350000) with 640x480 (307200) and 1280x720 (921600) listed, the differences are 42800
        // and 571600, so 640x480 is set.
        for (const auto& size : found->second)
            if (std::abs(size.first * size.second - w * h) < std::abs(best.first * best.second - w * h))
                best = size;
        return best;
    }

    // Cuts the text to fit and ends it with a zero: a field of 32 bytes takes 31 characters.
    template <std::size_t N> static void Copy(std::uint8_t (&field)[N], const std::string& text) {
        const std::size_t n = std::min(text.size(), N - 1);
        std::memcpy(field, text.data(), n);
        field[n] = 0;
    }

    // Fails as ioctl does, with -1 and the cause in errno, so that a case can return it directly.
    static int Fail(int error) {
        errno = error;
        return -1;
    }

    // Mutable so that const methods can lock it. It is not recursive: a method that holds it must
    // not call another that locks.
    mutable std::mutex mutex_;
    int openFds_ = 0;
    int mapped_ = 0;
    std::uint32_t pixelFormat_ = 0;
    std::uint32_t sizeImage_ = 0;
    std::vector<std::vector<std::uint8_t>> buffers_;
    // Indexes into buffers_, the one queued first at the front.
    std::deque<std::uint32_t> queue_;
    bool streaming_ = false;
    int taken_ = 0;
    long menuQueries_ = 0;
    std::vector<std::string> log_;
    // The values the device holds, not all its defaults: as a driver keeps them between opens.
    std::map<std::uint32_t, int> controls_{
        {V4L2_CID_BRIGHTNESS, 96}, {V4L2_CID_HFLIP, 1}, {V4L2_CID_POWER_LINE_FREQUENCY, 1}};
};
