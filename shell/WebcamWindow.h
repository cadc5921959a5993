#pragma once

#include "platform/forms/RibbonForm.h"
#include "platform/mvvm/ViewModelForm.h"
#include "shell/WebcamViewModel.h"

class QCloseEvent;
class QLabel;

namespace platform::forms {
class RibbonButton;
class RibbonComboBox;
class RibbonPanel;
class RibbonTab;
} // namespace platform::forms

namespace shell {

class WebcamPictureBox;

// The ribbon window in which the user previews a webcam, freezes the picture, sends a frame to
// the image editor and picks the device; the chosen device is kept in the shell's settings.
class WebcamWindow : public platform::mvvm::ViewModelForm<WebcamViewModel, platform::forms::RibbonForm> {
    Q_OBJECT
public:
    explicit WebcamWindow(QWidget* parent = nullptr);
    ~WebcamWindow() override;

    platform::forms::RibbonComboBox* DeviceComboBox() const { return deviceComboBox; }
    WebcamPictureBox* PreviewPictureBox() const { return previewPictureBox; }
    QLabel* StatusLabel() const { return statusLabel; }

protected:
    void OnSetViewModel() override;
    void OnLoad() override;
    void OnShown() override;
    void OnClosing(QCloseEvent* event) override;

private:
    void InitializeComponent();
    void LoadVideoDevices();
    void OnSelectedDeviceChanged(int index);
    void SaveSelectedDevice();

    platform::forms::RibbonTab* webcamTab = nullptr;
    platform::forms::RibbonPanel* previewGroup = nullptr;
    platform::forms::RibbonPanel* monitorGroup = nullptr;
    platform::forms::RibbonPanel* deviceGroup = nullptr;
    platform::forms::RibbonButton* startPreviewButton = nullptr;
    platform::forms::RibbonButton* pausePreviewButton = nullptr;
    platform::forms::RibbonButton* stopPreviewButton = nullptr;
    platform::forms::RibbonButton* startMonitorButton = nullptr;
    platform::forms::RibbonButton* videoPropertiesButton = nullptr;
    platform::forms::RibbonComboBox* deviceComboBox = nullptr;
    QWidget* previewPanel = nullptr;
    WebcamPictureBox* previewPictureBox = nullptr;
    QLabel* statusLabel = nullptr;
    bool devicesLoaded = false;
};

} // namespace shell
