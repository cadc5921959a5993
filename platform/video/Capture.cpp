/*
 * Runs a video stream on a reader thread and carries its findings back to the owner's thread. The
 * reader loops over ReadFrame and hands good frames straight to the frame handler; the newest
 * picture, a failure or a change in readability is left in a member under mutex_ and announced by
 * an event to relay_. OnRelayed collects these on the owner's thread and calls the other handlers
 * there. Stop joins the reader before EndStream, so a subclass needs no lock between ReadFrame and
 * EndStream.
 */
#include "platform/video/Capture.h"

#include "platform/video/VideoPropertyPage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QtGlobal>

namespace platform::video {

namespace {

// The reader's word reaches the owner's thread as an empty event: what it stands for waits
// under the capture's mutex, so nothing the reader made is read before that mutex is taken
// (a hand-over a race checker can follow).
class Relay final : public QObject {
public:
    explicit Relay(std::function<void()> relayed) : relayed_(std::move(relayed)) {}

protected:
    void customEvent(QEvent* /*event*/) override { relayed_(); }

private:
    std::function<void()> relayed_;
};

} // namespace

Capture::Capture() : relay_(std::make_unique<Relay>([this] { OnRelayed(); })) {}

// Subclasses release in their own destructors, while their device is still theirs to close.
Capture::~Capture() = default;

// Deliver calls the handler under this same mutex, so once this returns the old handler is no
// longer running. A frame handler must not call this itself: the mutex is not recursive.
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
    // Reset before the thread exists: a request left over from the last Stop would end the new
    // loop at its first test.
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
    // A reader that ended on a failure is still joinable, and running_ is still true, so that case
    // is cleaned up here as well.
    if (reader_.joinable())
        reader_.join();
    running_ = false;
    paused_ = false;
    EndStream();
    // The reader has ended: what it left unread is of a stream that is no more.
    std::lock_guard lock(mutex_);
    newest_ = QImage();
    pendingFailure_.reset();
    pendingUnreadable_.reset();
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
    // After a refused format the stream is still started again, and the caller gets the refusal.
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

void Capture::ReaderLoop() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastGood = Clock::now();
    bool undecodableSince = false; // since lastGood
    bool toldUnreadable = false;
    warned_ = false;
    unwarned_ = 0;
    const auto tell = [this](bool unreadable) {
        std::lock_guard lock(mutex_);
        pendingUnreadable_ = unreadable;
        PostLocked();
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
            // A paused frame has already counted as good above, so a pause does not make the
            // stream look unreadable.
            if (!paused_ && !frame.isNull())
                Deliver(frame);
            break;
        case ReadResult::Nothing:
            break;
        case ReadResult::Undecodable:
            undecodableSince = true;
            WarnUndecodable(error);
            break;
        case ReadResult::Failed: {
            // The reader only leaves word and ends; calling Stop from here would make the thread
            // join itself.
            std::lock_guard lock(mutex_);
            pendingFailure_ = error;
            PostLocked();
            return;
        }
        }
        // With the last good frame at 0 ms and bad pictures from 100 ms on, the owner is told at
        // the first pass at or after 1500 ms, and once only. A silent stream never sets
        // undecodableSince, so it is not reported.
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
    // Counted before the interval is tested, so the number logged includes the picture that
    // triggers the log line.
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
    // One event is enough for many frames: if 5, 6 and 7 arrive before the owner's thread gets
    // round to it, newest_ holds 7 and the others are skipped.
    if (previewQueued_)
        return;
    previewQueued_ = true;
    PostLocked();
}

void Capture::PostLocked() {
    QCoreApplication::postEvent(relay_.get(), new QEvent(QEvent::User));
}

void Capture::OnRelayed() {
    QImage frame;
    std::optional<bool> unreadable;
    std::optional<QString> failure;
    {
        // Everything is taken out under the lock and handled after it, so a handler may call Stop,
        // which locks the same mutex.
        std::lock_guard lock(mutex_);
        if (previewQueued_) {
            previewQueued_ = false;
            frame.swap(newest_);
        }
        unreadable.swap(pendingUnreadable_);
        failure.swap(pendingFailure_);
    }
    ShowNewest(std::move(frame));
    if (unreadable)
        OnUnreadable(*unreadable);
    if (failure)
        OnReaderFailed(*failure);
}

void Capture::ShowNewest(QImage frame) {
    // Tested again here because the owner may have paused, stopped or dropped the preview after
    // the event was posted.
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

void Capture::OnUnreadable(bool unreadable) {
    if (running_ && unreadableContext_ && unreadableHandler_)
        unreadableHandler_(unreadable);
}

} // namespace platform::video
