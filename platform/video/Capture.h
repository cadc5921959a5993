#pragma once

#include "platform/Status.h"
#include "platform/video/VideoTypes.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class QWidget;

namespace platform::video {

class VideoPropertyPage;

// One open video input device. Start runs one reader thread that takes the device's frames as
// images; each frame goes to the frame handler (on that thread) and, the newest only, to the
// preview on the preview's thread. Stop ends the reader; Release also closes the device. Every
// call but the handlers' is made from one thread, the one that owns the preview.
class Capture {
public:
    using FrameHandler = std::function<void(const QImage&)>;
    using PreviewHandler = std::function<void(const QImage&)>;
    using FailureHandler = std::function<void(const QString&)>;
    using UnreadableHandler = std::function<void(bool unreadable)>;

    // How long a stream may send only pictures that cannot be decoded before its owner is told.
    static constexpr std::chrono::milliseconds kUnreadableAfter{1500};
    // At most one warning in the log about undecodable pictures in this time.
    static constexpr std::chrono::seconds kUnreadableWarningInterval{10};

    virtual ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    // Called on the reader thread for every frame.
    void SetFrameHandler(FrameHandler handler);
    // The live picture: show runs on context's thread with the newest frame; frames that come
    // faster than it runs are skipped. A null context stops the preview at once: a frame on its
    // way is dropped.
    void SetPreviewWindow(QObject* context, PreviewHandler show);
    // Told on context's thread when the device stops sending (unplugged, failed); the reader
    // has ended by then.
    void SetFailureHandler(QObject* context, FailureHandler onFailure);
    // Told on context's thread with true when the stream has sent pictures for
    // kUnreadableAfter of which none could be decoded, and with false when one can again.
    void SetUnreadableHandler(QObject* context, UnreadableHandler onUnreadable);

    platform::Status Start();
    // Frames keep being read, so the device stays warm, but none are delivered.
    void Pause();
    void Resume();
    void Stop();
    // Stops and closes the device; a released capture cannot start again.
    void Release();
    bool IsRunning() const { return running_; }
    bool IsPaused() const { return paused_; }
    bool IsReleased() const { return released_; }

    virtual std::vector<VideoControl> Controls() = 0;
    virtual platform::Status SetControl(std::uint32_t id, int value) = 0;
    virtual std::vector<VideoFormat> Formats() = 0;
    virtual VideoFormat CurrentFormat() const = 0;
    // Stops a running stream, changes the format and starts again. A stream that cannot start
    // again fails as a stream that stops: the failure handler is told too.
    platform::Status ChangeFormat(const VideoFormat& format);

    // The device's settings dialogs: its controls, then its picture formats.
    std::vector<VideoPropertyPage> PropertyPages();

protected:
    Capture();

    // Undecodable: a picture came that cannot be decoded, the reason in error.
    enum class ReadResult { Frame, Nothing, Undecodable, Failed };

    // Prepares the device for streaming (on the caller's thread).
    virtual platform::Status BeginStream() = 0;
    // On the reader thread: waits a short while for one frame.
    virtual ReadResult ReadFrame(QImage* frame, QString* error) = 0;
    // After the reader has ended.
    virtual void EndStream() = 0;
    virtual platform::Status ApplyFormat(const VideoFormat& format) = 0;
    virtual void CloseDevice() = 0;

private:
    void ReaderLoop();
    void Deliver(const QImage& frame);
    // On the reader thread, with mutex_ held.
    void PostLocked();
    // On the owner's thread: what the reader posted.
    void OnRelayed();
    void ShowNewest(QImage frame);
    void OnReaderFailed(const QString& error);
    void ReportFailure(const QString& error);
    void OnUnreadable(bool unreadable);
    // On the reader thread: logs the first undecodable picture of a stream, then at most one
    // count in each kUnreadableWarningInterval.
    void WarnUndecodable(const QString& error);

    // Lives on the owner's thread: the reader posts an empty event to it for the preview, a
    // failure or the unreadable word, each waiting below under mutex_. It goes only after the
    // reader has been joined, and takes what is still queued with it.
    std::unique_ptr<QObject> relay_;
    std::mutex mutex_; // guards the five below, shared with the reader
    FrameHandler frameHandler_;
    QImage newest_;
    bool previewQueued_ = false;
    std::optional<QString> pendingFailure_;
    std::optional<bool> pendingUnreadable_;
    QPointer<QObject> previewContext_;
    PreviewHandler previewShow_;
    QPointer<QObject> failureContext_;
    FailureHandler failureHandler_;
    QPointer<QObject> unreadableContext_;
    UnreadableHandler unreadableHandler_;
    // The reader's own.
    std::chrono::steady_clock::time_point lastWarning_;
    int unwarned_ = 0;
    bool warned_ = false;
    std::thread reader_;
    std::atomic<bool> stopRequested_{false};
    std::atomic<bool> paused_{false};
    bool running_ = false;
    bool released_ = false;
};

} // namespace platform::video
