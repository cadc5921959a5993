#include "shell/MainForm.h"

#include "capture/tools/CaptureTools.h"
#include "platform/app/ApplicationHelper.h"
#include "platform/forms/Keys.h"
#include "platform/forms/MessageHelper.h"
#include "platform/forms/RibbonThemeManager.h"
#include "platform/forms/TrayIcon.h"
#include "platform/forms/TrayMinimizer.h"
#include "platform/mvvm/ComponentTag.h"
#include "shell/Resources.h"
#include "shell/Settings.h"
#include "shell/ShellAppContext.h"
#include "shell/StartupWizardForm.h"
#include "shell/ToolLauncher.h"
#include "shortcuts/ShortcutItem.h"
#include "shortcuts/ShortcutManager.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QThread>

namespace shell {

namespace {

namespace keys = platform::forms::keys;
using platform::forms::OptionalKeys;

struct Caption {
    const char* name;
    const char* text;
};
constexpr Caption kCaptions[] = {
    {"captureRegionMenuItem", "Capture region"},
    {"captureFullScreenMenuItem", "Capture full screen"},
    {"delayedCaptureMenuItem", "Delayed capture"},
    {"captureEllipseMenuItem", "Capture ellipse"},
    {"webcamMenuItem", "Webcam"},
    {"protractorMenuItem", "Protractor"},
    {"colorPickerMenuItem", "Color picker"},
    {"screenRulerMenuItem", "Screen ruler"},
    {"magnifierMenuItem", "Magnifier"},
    {"brightnessMenuItem", "Screen brightness"},
    {"whiteboardMenuItem", "Whiteboard"},
    {"showWizardMenuItem", "Show start-up window"},
    {"shortcutSettingsMenuItem", "Shortcut settings…"},
    {"exitMenuItem", "Exit"},
};

} // namespace

QString MainForm::CaptionOf(const QString& entryName) {
    for (const Caption& c : kCaptions)
        if (entryName == QLatin1String(c.name))
            return QString::fromUtf8(c.text);
    return {};
}

QString MainForm::ToolsCategory() {
    return QStringLiteral("Capture and screen tools");
}

QString MainForm::ProgramCategory() {
    return QStringLiteral("Program");
}

QString MainForm::DelayItemName(int seconds) {
    return QStringLiteral("delayedCapture%1").arg(seconds);
}

void MainForm::AddDelayMenuItems(QWidget& items, const std::function<void(QAction*)>& onClick) {
    for (const int seconds : CaptureDelays) {
        auto* item = new QAction(QStringLiteral("%1 seconds").arg(seconds), &items);
        item->setObjectName(DelayItemName(seconds));
        platform::mvvm::ComponentTag::Set(item, qint32(seconds));
        QObject::connect(item, &QAction::triggered, item, [item, onClick] {
            if (onClick)
                onClick(item);
        });
        items.addAction(item);
    }
}

MainForm::Tools MainForm::WithSystemTools(Tools t) {
    const auto fill = [](auto& slot, auto real) {
        if (!slot)
            slot = real;
    };
    fill(t.captureWithShape, &ToolLauncher::CaptureWithShape);
    fill(t.fullScreenClip, &ToolLauncher::FullScreenClip);
    fill(t.delayedScreenClip, &ToolLauncher::DelayedScreenClip);
    fill(t.webcam, &ToolLauncher::OpenWebcam);
    fill(t.protractor, [] { capture::CaptureTools::ShowProtractor(nullptr); });
    fill(t.colorPicker, [] { capture::CaptureTools::ShowColorPicker(nullptr); });
    fill(t.screenRuler, [] { capture::CaptureTools::ShowScreenRuler(nullptr); });
    fill(t.magnifier, &ToolLauncher::OpenMagnifier);
    fill(t.brightness, &ToolLauncher::OpenBrightnessWindow);
    fill(t.whiteboard, &ToolLauncher::Whiteboard);
    fill(t.showWizard, &StartupWizardForm::ShowWizard);
    fill(t.shortcutEditor, [] { shortcuts::ShortcutManager::Default().ShowEditor(true); });
    fill(t.exit, &platform::app::ApplicationHelper::Shutdown);
    // A modal run blocks no other window of the program, so a tray entry, a hotkey and a tile of
    // the start-up window can all ask for a modal tool while one runs.
    const auto guard = [](auto& slot) {
        slot = [tool = slot](auto... args) { RunModal([&] { tool(args...); }); };
    };
    guard(t.captureWithShape);
    guard(t.fullScreenClip);
    guard(t.delayedScreenClip);
    guard(t.protractor);
    guard(t.colorPicker);
    guard(t.whiteboard);
    guard(t.shortcutEditor);
    return t;
}

MainForm::MainForm() : MainForm(Services{}) {}

MainForm::MainForm(Services services) : services_(std::move(services)) {
    if (!services_.tools.shortcutEditor)
        services_.tools.shortcutEditor = [this] { Shortcuts().ShowEditor(true); };
    tools_ = WithSystemTools(services_.tools);
    InitializeComponent();

    platform::forms::RibbonThemeManager::SetCurrentStyle(platform::forms::RibbonStyle::LightBlue);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, platform::forms::RibbonThemeManager::FormBackColor());
    setPalette(palette);
    setAutoFillBackground(true);

    ShellAppContext::Default().SetMainForm(this);

    notifyIcon->SetActivatedHandler(
        [this](platform::forms::TrayIcon::Activation reason) { OnTrayActivated(int(reason)); });

    trayMinimizer = new platform::forms::TrayMinimizer(this);
    trayMinimizer->HideOnMinimize = true;
    trayMinimizer->HideOnClose = false;
    connect(trayMinimizer, &platform::forms::TrayMinimizer::MovedToTray, this, [this] {
        if (notifyIcon)
            notifyIcon->ShowBalloonTip(platform::app::ApplicationHelper::ProductName(),
                                       Resources::NotifyIconShowToolip(), kTrayBalloonMs);
    });

    AddDelayMenuItems(*delayedCaptureMenuItem->menu(), [this](QAction* item) { OnDelayMenuItemClick(item); });
    RegisterEntries();
}

MainForm::~MainForm() {
    if (ShellAppContext::Default().MainForm() == this)
        ShellAppContext::Default().SetMainForm(nullptr);
}

QAction* MainForm::AddEntry(const char* name, const QString& caption, const QString& imageKey) {
    auto* entry = new QAction(caption, trayMenu);
    entry->setObjectName(QString::fromLatin1(name));
    if (!imageKey.isEmpty())
        entry->setIcon(QIcon(QPixmap::fromImage(Resources::Image(imageKey))));
    trayMenu->addAction(entry);
    return entry;
}

void MainForm::InitializeComponent() {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Quorvel"));
    resize(kClientSize);

    trayMenu = new QMenu(this);
    trayMenu->setObjectName(QStringLiteral("trayMenu"));
    const auto caption = [](const char* name) { return CaptionOf(QString::fromLatin1(name)); };

    captureRegionMenuItem = AddEntry("captureRegionMenuItem", caption("captureRegionMenuItem"),
                                     QStringLiteral("ScreenCapture_16"));
    captureRegionMenuItem->setToolTip(QStringLiteral("Select a region of the screen and annotate it"));
    captureFullScreenMenuItem = AddEntry("captureFullScreenMenuItem", caption("captureFullScreenMenuItem"),
                                         QStringLiteral("1336882722_Monitor"));
    delayedCaptureMenuItem = AddEntry("delayedCaptureMenuItem", caption("delayedCaptureMenuItem"), {});
    auto* delayMenu = new QMenu(trayMenu);
    delayMenu->setObjectName(QStringLiteral("delayedCaptureMenu"));
    delayedCaptureMenuItem->setMenu(delayMenu);
    captureEllipseMenuItem =
        AddEntry("captureEllipseMenuItem", caption("captureEllipseMenuItem"), QStringLiteral("draw_ellipse"));
    webcamMenuItem =
        AddEntry("webcamMenuItem", caption("webcamMenuItem"), QStringLiteral("Start_Monitor_16"));
    trayMenuSeparator1 = trayMenu->addSeparator();
    trayMenuSeparator1->setObjectName(QStringLiteral("trayMenuSeparator1"));
    protractorMenuItem =
        AddEntry("protractorMenuItem", caption("protractorMenuItem"), QStringLiteral("Protractor_16"));
    colorPickerMenuItem =
        AddEntry("colorPickerMenuItem", caption("colorPickerMenuItem"), QStringLiteral("color_picker"));
    screenRulerMenuItem =
        AddEntry("screenRulerMenuItem", caption("screenRulerMenuItem"), QStringLiteral("Screen_Ruler_16"));
    magnifierMenuItem =
        AddEntry("magnifierMenuItem", caption("magnifierMenuItem"), QStringLiteral("Magnifier_16"));
    brightnessMenuItem =
        AddEntry("brightnessMenuItem", caption("brightnessMenuItem"), QStringLiteral("Screen_Brightness_16"));
    whiteboardMenuItem = AddEntry("whiteboardMenuItem", caption("whiteboardMenuItem"),
                                  QStringLiteral("1336986320_windows_users"));
    trayMenuSeparator2 = trayMenu->addSeparator();
    trayMenuSeparator2->setObjectName(QStringLiteral("trayMenuSeparator2"));
    showWizardMenuItem = AddEntry("showWizardMenuItem", caption("showWizardMenuItem"), {});
    shortcutSettingsMenuItem = AddEntry("shortcutSettingsMenuItem", caption("shortcutSettingsMenuItem"), {});
    exitMenuItem = AddEntry("exitMenuItem", caption("exitMenuItem"), QStringLiteral("Exit_16"));

    const auto on = [this](QAction* entry, std::function<void()> handler) {
        connect(entry, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    };
    on(captureRegionMenuItem, [this] { tools_.captureWithShape(capture::CaptureShapes::Rectangle); });
    on(captureFullScreenMenuItem, tools_.fullScreenClip);
    on(captureEllipseMenuItem, [this] { tools_.captureWithShape(capture::CaptureShapes::Ellipse); });
    on(webcamMenuItem, tools_.webcam);
    on(protractorMenuItem, tools_.protractor);
    on(colorPickerMenuItem, tools_.colorPicker);
    on(screenRulerMenuItem, tools_.screenRuler);
    on(magnifierMenuItem, tools_.magnifier);
    on(brightnessMenuItem, tools_.brightness);
    on(whiteboardMenuItem, tools_.whiteboard);
    on(showWizardMenuItem, tools_.showWizard);
    on(shortcutSettingsMenuItem, tools_.shortcutEditor);
    on(exitMenuItem, tools_.exit);

    notifyIcon = services_.tray ? std::move(services_.tray) : platform::forms::TrayIcon::Create();
    notifyIcon->SetToolTip(QStringLiteral("Quorvel: screen capture and screen tools"));
    notifyIcon->SetContextMenu(trayMenu);
    notifyIcon->SetIcon(Resources::notifyicon());
    notifyIcon->SetVisible(true);
}

void MainForm::RegisterEntries() {
    shortcuts::ShortcutManager& manager = Shortcuts();
    const QString tools = ToolsCategory();
    const QString program = ProgramCategory();
    const OptionalKeys none = keys::None;
    manager.RegisterMenuItem(captureRegionMenuItem, keys::PrintScreen, tools, true, false);
    manager.RegisterMenuItem(captureFullScreenMenuItem, keys::Control | keys::PrintScreen, tools, true,
                             false);
    manager.RegisterMenuItem(captureEllipseMenuItem, none, tools, true, false);
    manager.RegisterMenuItem(webcamMenuItem, none, tools, true, false);
    // Each delay item is registered instead, under a category named after this entry.
    manager.RegisterMenuItem(delayedCaptureMenuItem, none, QString(), true, false);
    manager.RegisterMenuItem(protractorMenuItem, keys::Control | keys::Shift | 0x50, tools, true, false);
    manager.RegisterMenuItem(colorPickerMenuItem, keys::Control | keys::Shift | 0x43, tools, true, false);
    manager.RegisterMenuItem(screenRulerMenuItem, keys::Control | keys::Shift | 0x52, tools, true, false);
    manager.RegisterMenuItem(magnifierMenuItem, keys::Control | keys::Shift | 0x4D, tools, true, false);
    manager.RegisterMenuItem(brightnessMenuItem, keys::Control | keys::Shift | 0x42, tools, true, false);
    manager.RegisterMenuItem(whiteboardMenuItem, keys::Control | keys::Shift | 0x57, tools, false, false);
    manager.RegisterMenuItem(showWizardMenuItem, keys::Control | keys::F12, program, true, false);
    manager.RegisterMenuItem(shortcutSettingsMenuItem, none, program, true, false);
    manager.RegisterMenuItem(exitMenuItem, none, program, true, false);
}

void MainForm::RunModal(const std::function<void()>& tool) {
    // A hotkey or an entry pressed while a modal tool runs would stack a second one on it, whose
    // own run would have to end before the first could.
    if (QWidget* running = QApplication::activeModalWidget()) {
        running->raise();
        running->activateWindow();
        return;
    }
    tool();
}

void MainForm::OnDelayMenuItemClick(QAction* sender) {
    if (!sender)
        return;
    tools_.delayedScreenClip(platform::mvvm::ComponentTag::Of(sender).toInt());
}

void MainForm::OnTrayActivated(int reason) {
    using Activation = platform::forms::TrayIcon::Activation;
    switch (Activation(reason)) {
    case Activation::Click:
        tools_.showWizard();
        break;
    case Activation::DoubleClick:
        trayMinimizer->RestoreWindow();
        break;
    default:
        break; // the context menu opens by itself
    }
}

QString MainForm::StartGreeting() const {
    // The region entry's key as it is now: the user may have changed it, and a key the system
    // refused or that is switched off does nothing.
    shortcuts::ShortcutManager& manager = Shortcuts();
    const shortcuts::ShortcutItem* region = manager.FindItem(CaptureRegionName());
    const QString key =
        region && region->IsHotKeyOk() ? manager.GetShortcutText(CaptureRegionName()) : QString();
    if (key.isEmpty())
        return QStringLiteral("Quorvel is running. Click this icon for every capture and tool.");
    return QStringLiteral("Quorvel is running. Press %1 to capture a region, or click this icon for "
                          "every tool.")
        .arg(key);
}

void MainForm::ShowStartBalloon() {
    if (notifyIcon && TrayAvailable())
        notifyIcon->ShowBalloonTip(platform::app::ApplicationHelper::ProductName(), StartGreeting(),
                                   kStartBalloonMs);
}

void MainForm::OnShown() {
    MainFormBase::OnShown();
    if (!AppSettings().DontShowStartupWizard())
        tools_.showWizard();
    ShowStartBalloon();
    if (!TrayAvailable() && !noTrayReported_) {
        noTrayReported_ = true;
        Messages().Info(QStringLiteral("No notification area was found, so Quorvel shows no tray icon.\n"
                                       "Its hotkeys work as usual: Ctrl+F12 opens the start-up window, "
                                       "and so does starting Quorvel again."),
                        platform::app::ApplicationHelper::ProductName());
    }
    Shortcuts().ReportFailedHotKeys();
}

void MainForm::Restore() {
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, [this] { Restore(); }, Qt::QueuedConnection);
        return;
    }
    // Without a tray the start-up window is the only way in besides the hotkeys.
    if (!AppSettings().DontShowStartupWizard() || !TrayAvailable())
        tools_.showWizard();
    ShowStartBalloon();
}

void MainForm::OnClosed() {
    MainFormBase::OnClosed();
    notifyIcon.reset(); // takes the icon out of the notification area
}

bool MainForm::TrayAvailable() const {
    return services_.trayAvailable ? services_.trayAvailable() : QSystemTrayIcon::isSystemTrayAvailable();
}

shortcuts::ShortcutManager& MainForm::Shortcuts() const {
    return services_.shortcuts ? *services_.shortcuts : shortcuts::ShortcutManager::Default();
}

platform::forms::MessageHelper& MainForm::Messages() const {
    return services_.messages ? *services_.messages : platform::forms::MessageHelper::Default();
}

Settings& MainForm::AppSettings() const {
    return services_.settings ? *services_.settings : Settings::Default();
}

} // namespace shell
