#pragma once

#include "platform/mvvm/CommandViewModel.h"
#include "shell/VideoPreviewState.h"
#include "shell/WebcamPictureBox.h"

#include <QImage>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <mutex>

namespace platform::video {
class Capture;
}

namespace shell {

class Settings;

// The webcam window's state machine: the live preview of the chosen camera, its freezing, and
// the hand-over of a frame to the image editor. Frames come in on the capture's reader thread;
// everything else runs on the UI thread.
class WebcamViewModel : public platform::mvvm::CommandViewModel {
    Q_OBJECT
public:
    // Runs the image editor on an image shown at a screen rectangle; true when it was accepted.
    using EditImageFunction = std::function<bool(const QImage&, const QRect&)>;

    WebcamViewModel();
    ~WebcamViewModel() override;

    platform::mvvm::DelegateCommand* CommandExit();
    platform::mvvm::DelegateCommand* CommandShowVideoProperties();
    platform::mvvm::DelegateCommand* CommandStartPreview();
    platform::mvvm::DelegateCommand* CommandStopPreview();
    platform::mvvm::DelegateCommand* CommandPausePreview();
    platform::mvvm::DelegateCommand* CommandStartMonitor();
    platform::mvvm::DelegateCommand* CommandHelp();

    VideoPreviewState PreviewState() const { return previewState; }
    QString StatusText() const { return statusText; }
    QImage MonitorImage() const { return monitorImage; }
    void SetMonitorImage(const QImage& image);
    bool IsPreviewing() const { return previewState == VideoPreviewState::Start; }

    // After the user picked another device.
    void RestartPreview();
    void ReleaseCapture();
    void UpdateStatusText();
    QImage GetImage(const QVariant& item) const;

    // The window's picture box: the live picture and a frozen frame show there.
    void SetPreviewPictureBox(WebcamPictureBox* pictureBox) { previewPictureBox = pictureBox; }
    // The settings the device index is read from; the shell's own unless replaced.
    shell::Settings& AppSettings() const;
    void SetSettings(shell::Settings* settings) { settings_ = settings; }
    // The editor the still frame goes to; the capture core's unless replaced.
    void SetEditImage(EditImageFunction editImage) { editImage_ = std::move(editImage); }

    // The open capture, or null.
    platform::video::Capture* CurrentCapture() const { return capture.get(); }
    // The newest frame kept, or a null image.
    QImage LastFrame() const;
    int DeviceIndex() const { return deviceIndex; }

    void OnClosed() override;

private:
    void ExecuteStartPreview();
    void ExecuteStopPreview();
    void ExecutePausePreview();
    void ExecuteStartMonitor();
    void ExecuteShowVideoProperties();
    void ExecuteExit();
    void ExecuteHelp();

    void StartCapture();
    void LoadDeviceIndex();
    void OpenDevice(int index);
    void StopCapture();
    void FreezeLastFrame();
    // On the reader thread.
    void OnFrame(const QImage& frame);
    void OnCaptureFailed(const QString& error);
    // The stream sends only pictures that cannot be decoded (true), or good ones again.
    void OnCaptureUnreadable(bool unreadable);
    void SetPreviewState(VideoPreviewState state);
    void SetStatusText(const QString& text);
    // The newest frame, taken out; once there is one, no further frame is kept.
    QImage TakeLastFrame();

    VideoPreviewState previewState = VideoPreviewState::Stop;
    QImage monitorImage;
    std::unique_ptr<platform::video::Capture> capture;
    int deviceIndex = 0;
    mutable std::mutex lastFrameMutex;
    QImage lastFrame;
    // Frames are taken only between opening a device and stopping it.
    bool acceptFrames = false;
    QPointer<WebcamPictureBox> previewPictureBox;
    QString statusText;

    shell::Settings* settings_ = nullptr;
    EditImageFunction editImage_;
};

} // namespace shell
