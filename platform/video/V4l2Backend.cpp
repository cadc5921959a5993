/*
 * Finds the usable cameras among the system's video nodes and opens them through V4l2Io. Enumerate
 * opens each node just long enough to ask for its capabilities, and the path it stores is what
 * Open later uses.
 */
#include "platform/video/V4l2Backend.h"

#include "platform/video/V4l2Capture.h"
#include "platform/video/V4l2Io.h"

#include <algorithm>
#include <cstring>
#include <linux/videodev2.h>

namespace platform::video {

namespace {

// video2 before video10.
long NodeNumber(const std::string& path) {
    // /dev/video10 gives 10, while a name with nothing or anything but digits after its last
    // "video" gives -1 and is dropped by Enumerate.
    const std::size_t at = path.rfind("video");
    if (at == std::string::npos)
        return -1;
    const std::string digits = path.substr(at + 5);
    if (digits.empty() ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return -1;
    // Nine digits at most fit a 32-bit long, so stol cannot throw for a number out of range.
    return digits.size() > 9 ? -1 : std::stol(digits);
}

} // namespace

// Kept as a reference, so an io passed in must outlive the backend.
V4l2Backend::V4l2Backend(V4l2Io* io) : io_(io ? *io : V4l2Io::System()) {}

std::vector<VideoDeviceInfo> V4l2Backend::Enumerate() {
    std::vector<std::string> nodes = io_.Nodes();
    nodes.erase(
        std::remove_if(nodes.begin(), nodes.end(), [](const std::string& n) { return NodeNumber(n) < 0; }),
        nodes.end());
    std::sort(nodes.begin(), nodes.end(),
              [](const std::string& a, const std::string& b) { return NodeNumber(a) < NodeNumber(b); });
    std::vector<VideoDeviceInfo> devices;
    for (const std::string& node : nodes) {
        const int fd = io_.Open(node);
        if (fd == -1)
            continue; // busy or not ours to open: not offered
        v4l2_capability cap{};
        const bool answered = io_.Ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0;
        // Closed before the answer is looked at, so no path out of the loop body leaves the node
        // open.
        io_.Close(fd);
        if (!answered)
            continue;
        // A node's own capabilities, where the driver gives them, rather than the whole device's:
        // a camera's metadata node belongs to a device that captures video but captures none.
        const std::uint32_t caps =
            (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        // Both are needed, as V4l2Capture reads frames only through streaming buffers.
        if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING))
            continue;
        // A card name that fills its array has no ending zero, hence the bounded length.
        const auto* card = reinterpret_cast<const char*>(cap.card);
        QString name = QString::fromUtf8(card, qsizetype(strnlen(card, sizeof cap.card))).trimmed();
        if (name.isEmpty())
            name = QString::fromStdString(node);
        devices.push_back({QString::fromStdString(node), name});
    }
    return devices;
}

std::unique_ptr<Capture> V4l2Backend::Open(const VideoDeviceInfo& device, QString* error) {
    return V4l2Capture::Open(io_, device.path.toStdString(), error);
}

} // namespace platform::video
