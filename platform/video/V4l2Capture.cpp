/*
 * Captures from a Video4Linux2 device through buffers the driver shares by memory mapping. Open
 * settles a format the program can decode; BeginStream then requests, maps and queues the buffers,
 * and ReadFrame takes a filled one, converts it and queues it again. EndStream undoes all of this
 * and must run before the format changes or the device closes. buffers_ and format_ carry no lock:
 * the base class changes them only while no reader runs. Device calls go through V4l2Io and report
 * failure in errno, which must be read before another call can change it.
 */
#include "platform/video/V4l2Capture.h"

#include "platform/video/FrameConverter.h"
#include "platform/video/QtMessageTrap.h"
#include "platform/video/V4l2Io.h"

#include <QObject>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <linux/videodev2.h>
#include <sys/mman.h>

namespace platform::video {

namespace {

// Enough to keep the device busy while the reader converts one.
constexpr unsigned kBufferCount = 4;
// The most entries a menu control may have to be shown as a menu.
constexpr std::int64_t kMaxMenuEntries = 256;
// How long the reader waits for a frame before it looks at its stop flag again.
constexpr int kWaitMs = 100;

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool Decodable(std::uint32_t pixelFormat) {
    // Also applied to the format the driver answers with, since Convert takes whatever is not YUYV
    // for JPEG.
    return pixelFormat == V4L2_PIX_FMT_YUYV || pixelFormat == V4L2_PIX_FMT_MJPEG ||
           pixelFormat == V4L2_PIX_FMT_JPEG;
}

QString Text(const std::uint8_t* bytes, std::size_t size) {
    // The driver's text fields have a fixed size, so the length stops at the first zero or at the
    // end of the field.
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes),
                             qsizetype(strnlen(reinterpret_cast<const char*>(bytes), size)));
}

// The formats this capture can decode, with the device's own descriptions.
std::vector<v4l2_fmtdesc> DecodableFormats(V4l2Io& io, int fd) {
    std::vector<v4l2_fmtdesc> formats;
    // The driver ends the list by refusing an index; the limit of 64 ends it for one that never
    // refuses.
    for (std::uint32_t index = 0; index < 64; ++index) {
        v4l2_fmtdesc desc{};
        desc.index = index;
        desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (io.Ioctl(fd, VIDIOC_ENUM_FMT, &desc) == -1)
            break;
        if (Decodable(desc.pixelformat))
            formats.push_back(desc);
    }
    return formats;
}

QString Lost(int error) {
    return QObject::tr("The camera stopped sending pictures (%1). It may have been unplugged.")
        .arg(SystemError(error));
}

} // namespace

std::unique_ptr<V4l2Capture> V4l2Capture::Open(V4l2Io& io, const std::string& path, QString* error) {
    const int fd = io.Open(path);
    if (fd == -1) {
        *error = QObject::tr("The camera could not be opened (%1).").arg(SystemError(errno));
        return nullptr;
    }
    // From here the capture owns fd, so each early return below closes it through the destructor.
    std::unique_ptr<V4l2Capture> capture(new V4l2Capture(io, fd));
    v4l2_capability cap{};
    if (io.Ioctl(fd, VIDIOC_QUERYCAP, &cap) == -1) {
        *error = QObject::tr("The camera does not answer (%1).").arg(SystemError(errno));
        return nullptr;
    }
    const std::vector<v4l2_fmtdesc> formats = DecodableFormats(io, fd);
    if (formats.empty()) {
        *error = QObject::tr("The camera offers no picture format this program can read.");
        return nullptr;
    }
    // YUYV costs the least to turn into a picture; MJPEG where the device has nothing else.
    const v4l2_fmtdesc* chosen = &formats.front();
    // The first decodable format stands unless YUYV is listed: a device offering MJPEG and then
    // YUYV gets YUYV.
    for (const v4l2_fmtdesc& f : formats)
        if (f.pixelformat == V4L2_PIX_FMT_YUYV)
            chosen = &f;
    VideoFormat wanted{chosen->pixelformat, kPreferredWidth, kPreferredHeight,
                       Text(chosen->description, sizeof chosen->description)};
    // The preferred size is only a request; format_ ends up with the size the driver settles on.
    if (platform::Status applied = capture->ApplyFormat(wanted); !applied) {
        *error = applied.message();
        return nullptr;
    }
    return capture;
}

V4l2Capture::~V4l2Capture() {
    // Done here because the base destructor could no longer reach this class's EndStream and
    // CloseDevice.
    Release();
}

platform::Status V4l2Capture::ApplyFormat(const VideoFormat& format) {
    // Drivers refuse a new format while buffers are allocated; ChangeFormat calls Stop first for
    // this reason.
    if (streaming_)
        return platform::Status::Error(
            QObject::tr("The picture format cannot change while the camera streams."));
    v4l2_format f{};
    f.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    f.fmt.pix.width = std::uint32_t(format.width);
    f.fmt.pix.height = std::uint32_t(format.height);
    f.fmt.pix.pixelformat = format.pixelFormat;
    f.fmt.pix.field = V4L2_FIELD_ANY;
    if (io_.Ioctl(fd_, VIDIOC_S_FMT, &f) == -1)
        return platform::Status::Error(
            QObject::tr("The camera refused the picture format (%1).").arg(SystemError(errno)));
    // The driver answers with what it will really send.
    const v4l2_pix_format& pix = f.fmt.pix;
    // The driver may put another pixel format or size in place of the one asked for. The upper
    // limit also keeps the int conversions and the line length below in range.
    if (!Decodable(pix.pixelformat) || pix.width == 0 || pix.height == 0 || pix.width > 16384 ||
        pix.height > 16384)
        return platform::Status::Error(
            QObject::tr("The camera offers no picture format this program can read."));
    // The description belongs to the format asked for, so it is left empty when the driver chose
    // another.
    format_ = {pix.pixelformat, int(pix.width), int(pix.height),
               pix.pixelformat == format.pixelFormat ? format.description : QString()};
    // YUYV takes two bytes a pixel: a 640 pixel line needs 1280. A driver that reports 0 gets
    // 1280, while a padded line of 1536 is kept as reported.
    const int packed = int(pix.width) * 2;
    bytesPerLine_ = int(pix.bytesperline) >= packed ? int(pix.bytesperline) : packed;
    return platform::Status::Ok();
}

std::vector<VideoFormat> V4l2Capture::Formats() {
    std::vector<VideoFormat> result;
    for (const v4l2_fmtdesc& desc : DecodableFormats(io_, fd_)) {
        const QString description = Text(desc.description, sizeof desc.description);
        bool sized = false;
        for (std::uint32_t index = 0; index < 64; ++index) {
            v4l2_frmsizeenum size{};
            size.index = index;
            size.pixel_format = desc.pixelformat;
            // Stepwise and continuous ranges end the loop at once and fall through to the size in
            // use.
            if (io_.Ioctl(fd_, VIDIOC_ENUM_FRAMESIZES, &size) == -1 ||
                size.type != V4L2_FRMSIZE_TYPE_DISCRETE)
                break;
            result.push_back(
                {desc.pixelformat, int(size.discrete.width), int(size.discrete.height), description});
            sized = true;
        }
        // A device that lists no sizes takes any: offer the one in use.
        if (!sized)
            result.push_back({desc.pixelformat, format_.width, format_.height, description});
    }
    return result;
}

std::vector<VideoControl> V4l2Capture::Controls() {
    std::vector<VideoControl> controls;
    v4l2_queryctrl query{};
    // With this flag the driver answers with the next control above the given id and writes that
    // control's own id into the query.
    query.id = V4L2_CTRL_FLAG_NEXT_CTRL;
    for (int guard = 0; guard < 1024 && io_.Ioctl(fd_, VIDIOC_QUERYCTRL, &query) == 0; ++guard) {
        const std::uint32_t id = query.id;
        // Set before any continue below, or a skipped control would be asked for again until the
        // guard runs out.
        query.id = id | V4L2_CTRL_FLAG_NEXT_CTRL;
        if (query.flags & (V4L2_CTRL_FLAG_DISABLED | V4L2_CTRL_FLAG_READ_ONLY))
            continue;
        VideoControl control;
        control.id = id;
        control.name = Text(query.name, sizeof query.name);
        control.minimum = query.minimum;
        control.maximum = query.maximum;
        control.step = query.step;
        control.defaultValue = query.default_value;
        switch (query.type) {
        case V4L2_CTRL_TYPE_INTEGER:
            control.kind = VideoControl::Kind::Slider;
            break;
        case V4L2_CTRL_TYPE_BOOLEAN:
            control.kind = VideoControl::Kind::CheckBox;
            break;
        case V4L2_CTRL_TYPE_MENU: {
            control.kind = VideoControl::Kind::Menu;
            // In 64 bits: a device may report a range as wide as int itself. A menu no one
            // could pick from is left out rather than asked for entry by entry.
            const std::int64_t span = std::int64_t(query.maximum) - std::int64_t(query.minimum);
            // The continue leaves the switch and goes on to the next control, so this one is not
            // added. A range of 0 to 255 has span 255 and 256 entries, the largest still shown.
            if (span < 0 || span >= kMaxMenuEntries)
                continue;
            for (std::int64_t value = query.minimum; value <= query.maximum; ++value) {
                v4l2_querymenu item{};
                item.id = id;
                item.index = std::uint32_t(value);
                // A value the driver does not name keeps an empty entry, so entry i always stands
                // for minimum + i.
                control.entries.push_back(io_.Ioctl(fd_, VIDIOC_QUERYMENU, &item) == 0
                                              ? Text(item.name, sizeof item.name)
                                              : QString());
            }
            break;
        }
        default:
            continue; // buttons, strings, classes: nothing a page shows
        }
        v4l2_control current{};
        current.id = id;
        // A control whose value cannot be read is shown at its default.
        control.value = io_.Ioctl(fd_, VIDIOC_G_CTRL, &current) == 0 ? current.value : query.default_value;
        controls.push_back(control);
    }
    return controls;
}

platform::Status V4l2Capture::SetControl(std::uint32_t id, int value) {
    v4l2_control control{};
    control.id = id;
    control.value = value;
    if (io_.Ioctl(fd_, VIDIOC_S_CTRL, &control) == -1)
        return platform::Status::Error(
            QObject::tr("The camera refused the setting (%1).").arg(SystemError(errno)));
    return platform::Status::Ok();
}

platform::Status V4l2Capture::BeginStream() {
    v4l2_requestbuffers request{};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    // The error comes in by value, so errno is read before EndStream makes device calls of its
    // own. Before streaming_ is set, EndStream does nothing.
    auto fail = [this](const QString& what, int error) {
        EndStream();
        return platform::Status::Error(
            QObject::tr("The camera could not start (%1: %2).").arg(what, SystemError(error)));
    };
    if (io_.Ioctl(fd_, VIDIOC_REQBUFS, &request) == -1)
        return fail(QStringLiteral("REQBUFS"), errno);
    // The call itself succeeded, so errno says nothing here and a lack of memory is reported
    // instead.
    if (request.count == 0)
        return fail(QStringLiteral("REQBUFS"), ENOMEM);
    streaming_ = true; // from here EndStream has buffers to give back
    // The driver may grant another number than was asked for. Buffers are stored in index order,
    // which lets ReadFrame use the driver's index directly in buffers_.
    for (std::uint32_t index = 0; index < request.count && index < 32; ++index) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = index;
        if (io_.Ioctl(fd_, VIDIOC_QUERYBUF, &buffer) == -1)
            return fail(QStringLiteral("QUERYBUF"), errno);
        void* start = io_.Map(fd_, buffer.length, off_t(buffer.m.offset));
        if (start == MAP_FAILED)
            return fail(QStringLiteral("mmap"), errno);
        // Recorded before it is queued, so that EndStream unmaps it even if the next call fails.
        buffers_.push_back({start, buffer.length});
        if (io_.Ioctl(fd_, VIDIOC_QBUF, &buffer) == -1)
            return fail(QStringLiteral("QBUF"), errno);
    }
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (io_.Ioctl(fd_, VIDIOC_STREAMON, &type) == -1)
        return fail(QStringLiteral("STREAMON"), errno);
    return platform::Status::Ok();
}

Capture::ReadResult V4l2Capture::ReadFrame(QImage* frame, QString* error) {
    // The wait is bounded so that Stop, which joins the reader, is not held up by a camera that
    // sends nothing.
    const int ready = io_.WaitReadable(fd_, kWaitMs);
    if (ready == 0)
        return ReadResult::Nothing;
    if (ready < 0) {
        *error = Lost(errno);
        return ReadResult::Failed;
    }
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    if (io_.Ioctl(fd_, VIDIOC_DQBUF, &buffer) == -1) {
        // The device can report itself readable and still have no filled buffer; that is not a
        // failure.
        if (errno == EAGAIN)
            return ReadResult::Nothing;
        *error = Lost(errno);
        return ReadResult::Failed;
    }
    // Tested before the index is used on buffers_ below.
    if (buffer.index >= buffers_.size()) {
        *error = Lost(EINVAL);
        return ReadResult::Failed;
    }
    // A buffer the driver marks as broken is dropped as a camera would drop it, unreported.
    const bool broken = buffer.flags & V4L2_BUF_FLAG_ERROR;
    QString undecodable;
    if (!broken) {
        // The decoder's complaint goes with the result, not to the log once per picture.
        QtMessageTrap trap;
        *frame = Convert(buffers_[buffer.index], buffer.bytesused);
        if (frame->isNull())
            undecodable =
                trap.Count() > 0
                    ? trap.LastMessage()
                    : QObject::tr("%1 bytes that are no picture of the format in use").arg(buffer.bytesused);
    }
    // Queued again only after conversion, because the driver may then overwrite the memory. It
    // comes before the undecodable return, since otherwise each bad picture would cost the stream
    // a buffer until none were left.
    if (io_.Ioctl(fd_, VIDIOC_QBUF, &buffer) == -1) {
        *error = Lost(errno);
        return ReadResult::Failed;
    }
    if (!undecodable.isEmpty()) {
        *error = undecodable;
        return ReadResult::Undecodable;
    }
    // A frame still null here, as after a broken buffer, counts as no frame at all.
    return frame->isNull() ? ReadResult::Nothing : ReadResult::Frame;
}

QImage V4l2Capture::Convert(const Buffer& buffer, std::size_t bytesUsed) const {
    // The driver's byte count is capped at the mapped length, so the converters are never given
    // more than is mapped.
    const std::size_t size = std::min(bytesUsed, buffer.length);
    const auto* data = static_cast<const std::uint8_t*>(buffer.start);
    if (format_.pixelFormat == V4L2_PIX_FMT_YUYV)
        return FrameConverter::YuyvToImage(data, size, format_.width, format_.height, bytesPerLine_);
    return FrameConverter::MjpegToImage(data, size);
}

void V4l2Capture::UnmapBuffers() {
    for (const Buffer& buffer : buffers_)
        io_.Unmap(buffer.start, buffer.length);
    buffers_.clear();
}

void V4l2Capture::EndStream() {
    // Makes a second call harmless, as when BeginStream has already cleaned up after its own
    // failure.
    if (!streaming_)
        return;
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // Results are ignored here and below: on an unplugged device these calls can fail, and the
    // mappings must be given back all the same.
    io_.Ioctl(fd_, VIDIOC_STREAMOFF, &type);
    UnmapBuffers();
    v4l2_requestbuffers request{};
    // A count of zero frees the driver's buffers. It comes after unmapping because a driver may
    // refuse while they are still mapped.
    request.count = 0;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    io_.Ioctl(fd_, VIDIOC_REQBUFS, &request);
    streaming_ = false;
}

void V4l2Capture::CloseDevice() {
    if (fd_ == -1)
        return;
    io_.Close(fd_);
    // Forgotten once closed, as the system may give the same number to another file.
    fd_ = -1;
}

} // namespace platform::video
