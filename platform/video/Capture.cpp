#include "platform/video/Capture.h"

#include "platform/video/VideoPropertyPage.h"

#include <QMetaObject>
#include <QtGlobal>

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

void Capture::SetUnreadableHandler(QObject* context, UnreadableHandler onUnreadable) {
    unreadableContext_ = context;
    unreadableHandler_ = context ? std::move(onUnreadable) : UnreadableHandler();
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
    ++stream_;
    reader_ = std::thread([this, stream = stream_] { ReaderLoop(stream); });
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
        if (platform::Status restarted = Start(); !restarted) {
            ReportFailure(restarted.message());
            return restarted;
        }
    }
    return applied;
}

std::vector<VideoPropertyPage> Capture::PropertyPages() {
    return {VideoPropertyPage(this, VideoPropertyPage::Kind::Controls),
            VideoPropertyPage(this, VideoPropertyPage::Kind::Formats)};
}

void Capture::ReaderLoop(std::uint64_t stream) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastGood = Clock::now();
    bool undecodableSince = false; // since lastGood
    bool toldUnreadable = false;
    warned_ = false;
    unwarned_ = 0;
    const auto tell = [this, stream](bool unreadable) {
        QMetaObject::invokeMethod(
            relay_.get(), [this, stream, unreadable] { OnUnreadable(stream, unreadable); },
            Qt::QueuedConnection);
    };
    while (!stopRequested_) {
        QImage frame;
        QString error;
        switch (ReadFrame(&frame, &error)) {
        case ReadResult::Frame:
            lastGood = Clock::now();
            undecodableSince = false;
            if (toldUnreadable) {
                toldUnreadable = false;
                tell(false);
            }
            if (!paused_ && !frame.isNull())
                Deliver(frame);
            break;
        case ReadResult::Nothing:
            break;
        case ReadResult::Undecodable:
            undecodableSince = true;
            WarnUndecodable(error);
            break;
        case ReadResult::Failed:
            QMetaObject::invokeMethod(
                relay_.get(), [this, error] { OnReaderFailed(error); }, Qt::QueuedConnection);
            return;
        }
        if (undecodableSince && !toldUnreadable && Clock::now() - lastGood >= kUnreadableAfter) {
            toldUnreadable = true;
            tell(true);
        }
    }
}

void Capture::WarnUndecodable(const QString& error) {
    const auto now = std::chrono::steady_clock::now();
    if (!warned_) {
        warned_ = true;
        lastWarning_ = now;
        qWarning("Camera picture could not be decoded: %s", qUtf8Printable(error));
        return;
    }
    ++unwarned_;
    if (now - lastWarning_ < kUnreadableWarningInterval)
        return;
    qWarning("%d more camera pictures could not be decoded (the last: %s)", unwarned_, qUtf8Printable(error));
    unwarned_ = 0;
    lastWarning_ = now;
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
    ReportFailure(error);
}

void Capture::ReportFailure(const QString& error) {
    if (failureContext_ && failureHandler_)
        failureHandler_(error);
}

void Capture::OnUnreadable(std::uint64_t stream, bool unreadable) {
    // Queued by a reader that may have been stopped since: only the running stream's word counts.
    if (running_ && stream == stream_ && unreadableContext_ && unreadableHandler_)
        unreadableHandler_(unreadable);
}

} // namespace platform::video
