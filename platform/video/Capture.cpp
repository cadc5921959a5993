#include "platform/video/Capture.h"

#include "platform/video/VideoPropertyPage.h"

#include <QMetaObject>

namespace platform::video {

Capture::Capture() : relay_(std::make_unique<QObject>()) {}

// Subclasses release in their own destructors, while their device is still theirs to close.
Capture::~Capture() = default;

void Capture::SetFrameHandler(FrameHandler handler) {
    std::lock_guard lock(mutex_);
    frameHandler_ = std::move(handler);
}

void Capture::SetPreviewWindow(QObject* context, PreviewHandler show) {
    previewContext_ = context;
    previewShow_ = context ? std::move(show) : PreviewHandler();
    if (!context) {
        std::lock_guard lock(mutex_);
        newest_ = QImage();
    }
}

void Capture::SetFailureHandler(QObject* context, FailureHandler onFailure) {
    failureContext_ = context;
    failureHandler_ = context ? std::move(onFailure) : FailureHandler();
}

platform::Status Capture::Start() {
    if (released_)
        return platform::Status::Error(QObject::tr("The camera has been closed."));
    if (running_) {
        paused_ = false;
        return platform::Status::Ok();
    }
    if (platform::Status begun = BeginStream(); !begun)
        return begun;
    stopRequested_ = false;
    paused_ = false;
    running_ = true;
    reader_ = std::thread([this] { ReaderLoop(); });
    return platform::Status::Ok();
}

void Capture::Pause() {
    paused_ = true;
}

void Capture::Resume() {
    paused_ = false;
}

void Capture::Stop() {
    if (!running_)
        return;
    stopRequested_ = true;
    if (reader_.joinable())
        reader_.join();
    running_ = false;
    paused_ = false;
    EndStream();
    std::lock_guard lock(mutex_);
    newest_ = QImage();
}

void Capture::Release() {
    if (released_)
        return;
    Stop();
    CloseDevice();
    released_ = true;
}

platform::Status Capture::ChangeFormat(const VideoFormat& format) {
    const bool wasRunning = running_;
    Stop();
    platform::Status applied = ApplyFormat(format);
    if (wasRunning) {
        if (platform::Status restarted = Start(); !restarted)
            return restarted;
    }
    return applied;
}

std::vector<VideoPropertyPage> Capture::PropertyPages() {
    return {VideoPropertyPage(this, VideoPropertyPage::Kind::Controls),
            VideoPropertyPage(this, VideoPropertyPage::Kind::Formats)};
}

void Capture::ReaderLoop() {
    while (!stopRequested_) {
        QImage frame;
        QString error;
        switch (ReadFrame(&frame, &error)) {
        case ReadResult::Frame:
            if (!paused_ && !frame.isNull())
                Deliver(frame);
            break;
        case ReadResult::Nothing:
            break;
        case ReadResult::Failed:
            QMetaObject::invokeMethod(
                relay_.get(), [this, error] { OnReaderFailed(error); }, Qt::QueuedConnection);
            return;
        }
    }
}

void Capture::Deliver(const QImage& frame) {
    std::lock_guard lock(mutex_);
    if (frameHandler_)
        frameHandler_(frame);
    newest_ = frame;
    if (previewQueued_)
        return;
    previewQueued_ = true;
    QMetaObject::invokeMethod(
        relay_.get(), [this] { ShowNewest(); }, Qt::QueuedConnection);
}

void Capture::ShowNewest() {
    QImage frame;
    {
        std::lock_guard lock(mutex_);
        previewQueued_ = false;
        frame.swap(newest_);
    }
    if (frame.isNull() || !previewContext_ || !previewShow_ || !running_ || paused_)
        return;
    previewShow_(frame);
}

void Capture::OnReaderFailed(const QString& error) {
    if (!running_)
        return; // stopped by its owner meanwhile: nothing to report
    Stop();
    if (failureContext_ && failureHandler_)
        failureHandler_(error);
}

} // namespace platform::video
