#include "shell/WebcamWindow.h"

#include "platform/forms/MessageHelper.h"
#include "platform/forms/Ribbon.h"
#include "platform/forms/RibbonApplicationMenu.h"
#include "platform/forms/RibbonButton.h"
#include "platform/forms/RibbonComboBox.h"
#include "platform/forms/RibbonPanel.h"
#include "platform/forms/RibbonStatusStrip.h"
#include "platform/forms/RibbonTab.h"
#include "platform/forms/RibbonThemeManager.h"
#include "platform/video/Filters.h"
#include "shell/Resources.h"
#include "shell/Settings.h"
#include "shell/VideoDeviceService.h"
#include "shell/WebcamPictureBox.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace shell {

using platform::forms::RibbonButton;
using platform::forms::RibbonElementSizeMode;
using platform::mvvm::CommandReference;

namespace {

RibbonButton* AddButton(platform::forms::RibbonPanel* panel, const QString& name, const QString& text,
                        const QString& tip, const QImage& large, const QImage& small) {
    RibbonButton* button = panel->AddButton(text);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->SetLargeImage(QPixmap::fromImage(large));
    button->SetSmallImage(QPixmap::fromImage(small));
    button->SetMaxSizeMode(RibbonElementSizeMode::Large);
    button->SetMinSizeMode(RibbonElementSizeMode::Medium);
    return button;
}

} // namespace

WebcamWindow::WebcamWindow(QWidget* parent) : ViewModelForm(parent) {
    InitializeComponent();
    AttachViewModel();
}

WebcamWindow::~WebcamWindow() = default;

void WebcamWindow::InitializeComponent() {
    setObjectName(QStringLiteral("WebcamWindow"));
    setWindowTitle(tr("Webcam"));
    setWindowIcon(Resources::app());
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 591);

    platform::forms::Ribbon* ribbon = Ribbon();
    ribbon->setObjectName(QStringLiteral("ribbon"));
    ribbon->SetCaptionBarVisible(false);
    ribbon->SetTabSpacing(6);
    ribbon->ApplicationMenu()->SetCaption(tr("Webcam"));
    ribbon->ApplicationMenu()->SetContentSize(QSize(527, 79));

    webcamTab = ribbon->AddTab(tr("Webcam"));
    webcamTab->setObjectName(QStringLiteral("webcamTab"));
    previewGroup = webcamTab->AddPanel(tr("Preview"));
    previewGroup->setObjectName(QStringLiteral("previewGroup"));
    startPreviewButton = AddButton(previewGroup, QStringLiteral("startPreviewButton"), tr("Start"),
                                   tr("Show the camera's live picture"), Resources::Start_Preview_32(),
                                   Resources::Start_Preview_16());
    pausePreviewButton =
        AddButton(previewGroup, QStringLiteral("pausePreviewButton"), tr("Pause"), tr("Freeze the picture"),
                  Resources::Pause_Preview_32(), Resources::Pause_Preview_16());
    stopPreviewButton =
        AddButton(previewGroup, QStringLiteral("stopPreviewButton"), tr("Stop"), tr("End the live picture"),
                  Resources::Stop_Preview_32(), Resources::Stop_Preview_16());

    monitorGroup = webcamTab->AddPanel(tr("Picture"));
    monitorGroup->setObjectName(QStringLiteral("monitorGroup"));
    monitorGroup->SetItemAlignment(platform::forms::RibbonItemAlignment::Right);
    startMonitorButton = AddButton(monitorGroup, QStringLiteral("startMonitorButton"), tr("Edit"),
                                   tr("Open the picture in the image editor"), Resources::Start_Monitor_32(),
                                   Resources::Start_Monitor_16());

    deviceGroup = webcamTab->AddPanel(tr("Device"));
    deviceGroup->setObjectName(QStringLiteral("deviceGroup"));
    deviceGroup->SetItemAlignment(platform::forms::RibbonItemAlignment::Center);
    videoPropertiesButton = AddButton(deviceGroup, QStringLiteral("videoPropertiesButton"), tr("Properties"),
                                      tr("The camera's own settings"), Resources::Webcam_Properties_32(),
                                      Resources::Webcam_Properties_16());
    deviceComboBox = new platform::forms::RibbonComboBox(deviceGroup);
    deviceComboBox->setObjectName(QStringLiteral("deviceComboBox"));
    deviceComboBox->SetReadOnly(true);
    deviceComboBox->SetLabelText(tr("Camera:"));
    deviceComboBox->SetLabelVisible(true);
    deviceComboBox->SetTextBoxWidth(200);
    deviceGroup->AddItem(deviceComboBox);

    statusLabel = new QLabel(this);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    statusLabel->setMinimumWidth(130);
    StatusStrip()->AddItem(statusLabel);

    previewPanel = new QWidget(this);
    previewPanel->setObjectName(QStringLiteral("previewPanel"));
    previewPanel->setAutoFillBackground(true);
    QPalette white = previewPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    previewPanel->setPalette(white);
    previewPictureBox = new WebcamPictureBox(previewPanel);
    previewPictureBox->setObjectName(QStringLiteral("previewPictureBox"));
    previewPictureBox->SetBackgroundImage(Resources::Camera_128());
    platform::forms::RibbonThemeManager::ApplyTo(previewPictureBox);
    auto* fill = new QVBoxLayout(previewPanel);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(previewPictureBox);
    Dock(previewPanel, platform::forms::DockStyle::Fill);

    // The buttons follow whichever view model is attached.
    commandManager.SetCommand(startPreviewButton,
                              CommandReference::To(viewModelBindingSource,
                                                   QStringLiteral("CommandStartPreview"),
                                                   &WebcamViewModel::CommandStartPreview));
    commandManager.SetCommand(pausePreviewButton,
                              CommandReference::To(viewModelBindingSource,
                                                   QStringLiteral("CommandPausePreview"),
                                                   &WebcamViewModel::CommandPausePreview));
    commandManager.SetCommand(stopPreviewButton, CommandReference::To(viewModelBindingSource,
                                                                      QStringLiteral("CommandStopPreview"),
                                                                      &WebcamViewModel::CommandStopPreview));
    commandManager.SetCommand(startMonitorButton,
                              CommandReference::To(viewModelBindingSource,
                                                   QStringLiteral("CommandStartMonitor"),
                                                   &WebcamViewModel::CommandStartMonitor));
    commandManager.SetCommand(videoPropertiesButton,
                              CommandReference::To(viewModelBindingSource,
                                                   QStringLiteral("CommandShowVideoProperties"),
                                                   &WebcamViewModel::CommandShowVideoProperties));
    viewModelBindingSource.Bind(statusLabel, QStringLiteral("StatusText"), [this] {
        if (WebcamViewModel* model = ViewModel())
            statusLabel->setText(model->StatusText());
    });
}

void WebcamWindow::OnSetViewModel() {
    ViewModelForm::OnSetViewModel();
    ViewModel()->SetPreviewPictureBox(previewPictureBox);
}

void WebcamWindow::OnLoad() {
    ViewModelForm::OnLoad();
    if (QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    LoadVideoDevices();
}

void WebcamWindow::OnShown() {
    ViewModelForm::OnShown();
    ViewModel()->CommandStartPreview()->Execute();
}

void WebcamWindow::LoadVideoDevices() {
    int index = ViewModel()->AppSettings().VideoInputDeviceIndex();
    const auto& devices = VideoDeviceService::Default().Filters().VideoInputDevices();
    const int count = int(devices.size());
    if (count == 0) {
        ViewModel()->Messages().Error(Resources::NoCamera(), {}, this);
        return;
    }
    QComboBox* combo = deviceComboBox->ComboBox();
    for (const platform::video::VideoDeviceInfo& device : devices)
        combo->addItem(device.name);
    if (index >= count)
        index = 0;
    // A negative index is left as it is: no selection, and the view model opens the first.
    deviceComboBox->SetSelectedIndex(index);
    devicesLoaded = true;
    // Only now, so that the load's own selection starts nothing.
    connect(deviceComboBox, &platform::forms::RibbonComboBox::SelectedIndexChanged, this,
            &WebcamWindow::OnSelectedDeviceChanged);
}

void WebcamWindow::OnSelectedDeviceChanged(int) {
    SaveSelectedDevice();
    ViewModel()->RestartPreview();
}

void WebcamWindow::SaveSelectedDevice() {
    // Without cameras there is no choice to keep: the index stored for when they are back stays.
    if (!devicesLoaded)
        return;
    Settings& settings = ViewModel()->AppSettings();
    settings.SetVideoInputDeviceIndex(deviceComboBox->SelectedIndex());
    if (platform::Status saved = settings.Save(); !saved)
        ViewModel()->Messages().Error(saved.message(), {}, this);
}

void WebcamWindow::OnClosing(QCloseEvent* event) {
    ViewModelForm::OnClosing(event);
    if (!event->isAccepted())
        return;
    SaveSelectedDevice();
    hide();
}

} // namespace shell
