#include "shell/WebcamViewModel.h"

#include "platform/forms/MessageHelper.h"
#include "platform/video/Capture.h"
#include "platform/video/VideoPropertyPage.h"
#include "shell/Resources.h"
#include "shell/Settings.h"
#include "shell/ToolLauncher.h"
#include "shell/VideoDeviceService.h"

#include <QWidget>

namespace shell {

using platform::mvvm::DelegateCommand;

namespace {

QString NoVideoDeviceText() {
    return QObject::tr("There is no video device to show.");
}
QString CameraFailedText() {
    return QObject::tr("The camera could not be opened.");
}
QString UnreadableText() {
    return QObject::tr("The camera sends pictures that cannot be shown.");
}
QString HelpText() {
    return QObject::tr("Start shows the camera's live picture, Pause freezes it and Stop ends it. Edit sends "
                       "the picture to the image editor. Pick the camera in the device list; its settings "
                       "are behind the properties button.");
}

} // namespace

WebcamViewModel::WebcamViewModel() : editImage_(&ToolLauncher::EditImage) {}

WebcamViewModel::~WebcamViewModel() {
    ReleaseCapture();
}

DelegateCommand* WebcamViewModel::CommandExit() {
    return CreateCommand(QStringLiteral("WebcamExit"), [this] { ExecuteExit(); });
}

DelegateCommand* WebcamViewModel::CommandShowVideoProperties() {
    return CreateCommand(QStringLiteral("WebcamShowVideoProperties"),
                         [this] { ExecuteShowVideoProperties(); });
}

DelegateCommand* WebcamViewModel::CommandStartPreview() {
    return CreateCommand(
        QStringLiteral("WebcamStartPreview"), [this] { ExecuteStartPreview(); },
        [this] { return previewState != VideoPreviewState::Start; });
}

DelegateCommand* WebcamViewModel::CommandStopPreview() {
    return CreateCommand(
        QStringLiteral("WebcamStopPreview"), [this] { ExecuteStopPreview(); },
        [this] {
            return previewState == VideoPreviewState::Start || previewState == VideoPreviewState::Pause;
        });
}

DelegateCommand* WebcamViewModel::CommandPausePreview() {
    return CreateCommand(
        QStringLiteral("WebcamPausePreview"), [this] { ExecutePausePreview(); },
        [this] { return previewState == VideoPreviewState::Start; });
}

DelegateCommand* WebcamViewModel::CommandStartMonitor() {
    return CreateCommand(
        QStringLiteral("WebcamStartMonitor"), [this] { ExecuteStartMonitor(); },
        [this] { return previewState != VideoPreviewState::Stop; });
}

DelegateCommand* WebcamViewModel::CommandHelp() {
    return CreateCommand(QStringLiteral("WebcamHelp"), [this] { ExecuteHelp(); });
}

shell::Settings& WebcamViewModel::AppSettings() const {
    return settings_ ? *settings_ : Settings::Default();
}

void WebcamViewModel::SetMonitorImage(const QImage& image) {
    monitorImage = image;
    RaisePropertyChanged(QStringLiteral("MonitorImage"));
}

QImage WebcamViewModel::GetImage(const QVariant&) const {
    return {};
}

QImage WebcamViewModel::LastFrame() const {
    std::lock_guard lock(lastFrameMutex);
    return lastFrame;
}

QImage WebcamViewModel::TakeLastFrame() {
    std::lock_guard lock(lastFrameMutex);
    QImage frame;
    frame.swap(lastFrame);
    // Taken and shut off in one step: a frame arriving while the picture freezes is not kept.
    if (!frame.isNull())
        acceptFrames = false;
    return frame;
}

void WebcamViewModel::SetPreviewState(VideoPreviewState state) {
    if (previewState == state)
        return;
    previewState = state;
    RaisePropertyChanged(QStringLiteral("PreviewState"));
    UpdateStatusText();
}

void WebcamViewModel::SetStatusText(const QString& text) {
    SetProperty(statusText, text, QStringLiteral("StatusText"));
}

void WebcamViewModel::UpdateStatusText() {
    switch (previewState) {
    case VideoPreviewState::Start:
        SetStatusText(tr("Previewing"));
        break;
    case VideoPreviewState::Pause:
        SetStatusText(tr("Paused"));
        break;
    case VideoPreviewState::Stop:
        SetStatusText(QString());
        break;
    }
}

void WebcamViewModel::ExecuteStartPreview() {
    if (previewState == VideoPreviewState::Start)
        return;
    StartCapture();
    // Also after a failed open: the user has been told, and Stop is the way back.
    SetPreviewState(VideoPreviewState::Start);
}

void WebcamViewModel::StartCapture() {
    LoadDeviceIndex();
    OpenDevice(deviceIndex);
}

void WebcamViewModel::LoadDeviceIndex() {
    deviceIndex = AppSettings().VideoInputDeviceIndex();
}

void WebcamViewModel::OpenDevice(int requested) {
    // A capture still held (stopped, or live after a pause that had no frame to freeze) would
    // keep the device busy and its reader running.
    ReleaseCapture();
    const int index = VideoDeviceService::Default().ClampDeviceIndex(requested);
    if (index == -1) {
        Messages().Info(NoVideoDeviceText(), {}, GetView());
        return;
    }
    QString error;
    capture = VideoDeviceService::Default().CreateCapture(index, &error);
    if (!capture) {
        Messages().Error(error.isEmpty() ? CameraFailedText()
                                         : CameraFailedText() + QLatin1Char('\n') + error,
                         {}, GetView());
        return;
    }
    {
        std::lock_guard lock(lastFrameMutex);
        acceptFrames = true;
    }
    if (previewPictureBox) {
        QPointer<WebcamPictureBox> box = previewPictureBox;
        capture->SetPreviewWindow(box, [box](const QImage& frame) {
            if (box)
                box->SetImage(frame);
        });
    }
    capture->SetFrameHandler([this](const QImage& frame) { OnFrame(frame); });
    capture->SetFailureHandler(this, [this](const QString& e) { OnCaptureFailed(e); });
    capture->SetUnreadableHandler(this, [this](bool unreadable) { OnCaptureUnreadable(unreadable); });
    if (platform::Status started = capture->Start(); !started)
        Messages().Error(CameraFailedText() + QLatin1Char('\n') + started.message(), {}, GetView());
}

void WebcamViewModel::OnFrame(const QImage& frame) {
    std::lock_guard lock(lastFrameMutex);
    if (acceptFrames)
        lastFrame = frame;
}

void WebcamViewModel::OnCaptureFailed(const QString& error) {
    ExecuteStopPreview();
    SetStatusText(error);
}

void WebcamViewModel::OnCaptureUnreadable(bool unreadable) {
    if (previewState != VideoPreviewState::Start)
        return;
    if (unreadable)
        SetStatusText(UnreadableText());
    else
        UpdateStatusText();
}

void WebcamViewModel::ExecuteStopPreview() {
    if (previewState == VideoPreviewState::Stop)
        return;
    SetPreviewState(VideoPreviewState::Stop);
    StopCapture();
}

void WebcamViewModel::StopCapture() {
    {
        std::lock_guard lock(lastFrameMutex);
        acceptFrames = false;
    }
    if (capture) {
        capture->Stop();
        capture->SetPreviewWindow(nullptr, {});
    }
    if (previewPictureBox)
        previewPictureBox->SetImage(QImage());
}

void WebcamViewModel::ExecutePausePreview() {
    if (previewState != VideoPreviewState::Start)
        return;
    FreezeLastFrame();
    SetPreviewState(VideoPreviewState::Pause);
}

void WebcamViewModel::FreezeLastFrame() {
    const QImage kept = TakeLastFrame();
    if (kept.isNull())
        return;
    const QImage copy = kept.copy();
    ExecuteStopPreview();
    if (previewPictureBox)
        previewPictureBox->SetImage(copy);
}

void WebcamViewModel::ExecuteStartMonitor() {
    QImage image = LastFrame();
    if (image.isNull() && previewPictureBox)
        image = previewPictureBox->Image();
    if (image.isNull())
        image = monitorImage;
    if (image.isNull())
        return;
    QRect rect;
    if (previewPictureBox)
        rect = QRect(previewPictureBox->mapToGlobal(QPoint(0, 0)), previewPictureBox->size());
    if (editImage_ && editImage_(image, rect)) {
        if (QWidget* view = GetView())
            view->hide();
        Close(true);
    } else {
        Show();
    }
}

void WebcamViewModel::ExecuteShowVideoProperties() {
    // The page at the stored position, as stored: the device list and the pages are not the
    // same list, and an index that names no page is the error below.
    if (capture) {
        std::vector<platform::video::VideoPropertyPage> pages = capture->PropertyPages();
        if (deviceIndex >= 0 && std::size_t(deviceIndex) < pages.size()) {
            if (pages[std::size_t(deviceIndex)].Show(GetView()).ok())
                return;
        }
    }
    Messages().Error(Resources::VideoDevicePropertyDisplayFail(), {}, GetView());
}

void WebcamViewModel::ExecuteExit() {
    if (QWidget* view = GetView())
        view->hide();
    Close(false);
}

void WebcamViewModel::ExecuteHelp() {
    Messages().Info(HelpText(), {}, GetView());
}

void WebcamViewModel::RestartPreview() {
    if (previewState == VideoPreviewState::Stop) {
        LoadDeviceIndex();
        return;
    }
    ExecuteStopPreview();
    ExecuteStartPreview();
}

void WebcamViewModel::ReleaseCapture() {
    {
        std::lock_guard lock(lastFrameMutex);
        acceptFrames = false;
        lastFrame = QImage();
    }
    if (!capture)
        return;
    capture->Release();
    capture.reset();
}

void WebcamViewModel::OnClosed() {
    CommandViewModel::OnClosed();
    ReleaseCapture();
}

} // namespace shell
