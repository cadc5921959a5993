/*
 * Plays the part of a camera without hardware: frames are drawn on demand, at the pace set in the
 * options, and failures come at the counts given there. The base class drives it like a real
 * device, with BeginStream on the owner's thread and then ReadFrame on the reader's. started_ and
 * delivered_ run on across streams, so the limits apply to the whole life of the capture and not
 * to one stream.
 */
#include "platform/video/SyntheticCapture.h"

#include <QObject>
#include <chrono>
#include <thread>

namespace platform::video {

namespace {
enum : std::uint32_t { kBrightness = 1, kMirror = 2, kPowerLine = 3 };
}

SyntheticCapture::SyntheticCapture(SyntheticVideoBackend::Options options,
                                   std::shared_ptr<SyntheticVideoBackend::Counters> counters)
    : options_(std::move(options)),
      counters_(std::move(counters)), format_{kPixelFormat, options_.size.width(), options_.size.height(),
                                              QStringLiteral("RGB")},
      values_{{kBrightness, 128}, {kMirror, 0}, {kPowerLine, 1}} {
    // open goes down again in CloseDevice, while opened only grows.
    ++counters_->open;
    ++counters_->opened;
}

SyntheticCapture::~SyntheticCapture() {
    Release();
}

std::vector<VideoControl> SyntheticCapture::Controls() {
    return {
        {kBrightness,
         VideoControl::Kind::Slider,
         QStringLiteral("Brightness"),
         0,
         255,
         1,
         128,
         values_[kBrightness],
         {}},
        {kMirror, VideoControl::Kind::CheckBox, QStringLiteral("Mirror"), 0, 1, 1, 0, values_[kMirror], {}},
        {kPowerLine,
         VideoControl::Kind::Menu,
         QStringLiteral("Power line frequency"),
         0,
         2,
         1,
         1,
         values_[kPowerLine],
         {QStringLiteral("Disabled"), QStringLiteral("50 Hz"), QStringLiteral("60 Hz")}},
    };
}

platform::Status SyntheticCapture::SetControl(std::uint32_t id, int value) {
    // Looked up first because operator[] would add an unknown id to the map instead of refusing
    // it.
    if (!values_.count(id))
        return platform::Status::Error(QObject::tr("The camera refused the setting (Invalid argument)."));
    values_[id] = value;
    return platform::Status::Ok();
}

std::vector<VideoFormat> SyntheticCapture::Formats() {
    // Built from the options and not from format_, so the list stays the same after a format
    // change: 320x240 and 640x480 by default.
    const QSize size = options_.size;
    return {{kPixelFormat, size.width(), size.height(), QStringLiteral("RGB")},
            {kPixelFormat, size.width() * 2, size.height() * 2, QStringLiteral("RGB")}};
}

platform::Status SyntheticCapture::ApplyFormat(const VideoFormat& format) {
    if (options_.failFormat || format.width <= 0 || format.height <= 0)
        return platform::Status::Error(
            QObject::tr("The camera refused the picture format (Invalid argument)."));
    format_ = format;
    return platform::Status::Ok();
}

platform::Status SyntheticCapture::BeginStream() {
    // With failStartAfter at 1 the first start succeeds and the second, such as the restart in
    // ChangeFormat, fails. Only successful starts are counted.
    if (options_.failStartAfter >= 0 && started_ >= options_.failStartAfter)
        return platform::Status::Error(
            QObject::tr("The camera could not start (STREAMON: Device or resource busy)."));
    ++started_;
    return platform::Status::Ok();
}

Capture::ReadResult SyntheticCapture::ReadFrame(QImage* frame, QString* error) {
    std::this_thread::sleep_for(std::chrono::milliseconds(options_.intervalMs));
    // With failReadAfter at 3, frames 1 to 3 are sent and the fourth read fails; a later stream
    // then fails at its first read. Undecodable pictures do not raise the count.
    if (options_.failReadAfter >= 0 && delivered_ >= options_.failReadAfter) {
        *error =
            QObject::tr("The camera stopped sending pictures (No such device). It may have been unplugged.");
        return ReadResult::Failed;
    }
    if (options_.undecodable) {
        *error = QStringLiteral("Not a JPEG file: starts with 0x00 0x00");
        return ReadResult::Undecodable;
    }
    ++delivered_;
    *frame = SyntheticVideoBackend::Frame(delivered_, QSize(format_.width, format_.height));
    return ReadResult::Frame;
}

void SyntheticCapture::CloseDevice() {
    if (closed_)
        return;
    closed_ = true;
    --counters_->open;
}

} // namespace platform::video
