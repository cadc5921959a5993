#pragma once

#include "capture/CaptureShapes.h"
#include "platform/forms/MainFormBase.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace platform::forms {
class MessageHelper;
class TrayIcon;
class TrayMinimizer;
} // namespace platform::forms
namespace shortcuts {
class ShortcutManager;
}

namespace shell {

class Settings;

// The shell's main window: never on screen itself, it owns the tray icon and its 16-entry menu,
// registers the entries as hotkey commands and greets the user at start and on every further
// start. Every tool starts from here, from the start-up window or by a hotkey that performs its
// entry's click.
class MainForm : public platform::forms::MainFormBase {
    Q_OBJECT

public:
    // What the entries start; an unset one starts the real tool.
    struct Tools {
        std::function<void(capture::CaptureShapes)> captureWithShape;
        std::function<void()> fullScreenClip;
        std::function<void(int seconds)> delayedScreenClip;
        std::function<void()> webcam;
        std::function<void()> protractor;
        std::function<void()> colorPicker;
        std::function<void()> screenRuler;
        std::function<void()> magnifier;
        std::function<void()> brightness;
        std::function<void()> whiteboard;
        std::function<void()> showWizard;
        std::function<void()> shortcutEditor;
        std::function<void()> exit;
    };
    // What the window works through; unset members are the system's.
    struct Services {
        std::unique_ptr<platform::forms::TrayIcon> tray;
        std::function<bool()> trayAvailable;
        shortcuts::ShortcutManager* shortcuts = nullptr;
        platform::forms::MessageHelper* messages = nullptr;
        Settings* settings = nullptr;
        Tools tools;
    };

    // The tools given, the system's in place of those unset; a modal one asked for while a modal
    // run is on screen brings that run forward instead of starting.
    static Tools WithSystemTools(Tools tools);

    static constexpr QSize kClientSize{132, 38};
    static constexpr int kStartBalloonMs = 2000;
    static constexpr int kTrayBalloonMs = 500;

    MainForm();
    explicit MainForm(Services services);
    ~MainForm() override;

    // The start-up window (unless the user asked not to see it) and the start balloon; never
    // this window. Callable from any thread: from another it is re-posted to this window's.
    void Restore();

    // The capture delays in seconds, in menu order.
    static constexpr std::array<int, 5> CaptureDelays{5, 10, 30, 45, 60};

    // Appends one entry per delay, in order, to the widget's actions (a menu or a drop-down):
    // caption "<n> seconds", name (the command id) "delayedCapture<n>", Tag the delay as a
    // 32-bit integer. A click calls the handler with the entry; the handler reads the delay back
    // from its Tag. The entries belong to the widget.
    static void AddDelayMenuItems(QWidget& items, const std::function<void(QAction*)>& onClick);
    // The name of a delay's entry.
    static QString DelayItemName(int seconds);
    // The delay items' click: the delayed capture with the entry's delay.
    void OnDelayMenuItemClick(QAction* sender);

    // The entries' names (command ids); those of the region, full-screen, webcam, protractor
    // and colour-picker entries are also the tags of the start-up window's tiles.
    static QString CaptureRegionName() { return QStringLiteral("captureRegionMenuItem"); }
    static QString CaptureFullScreenName() { return QStringLiteral("captureFullScreenMenuItem"); }
    static QString WebcamName() { return QStringLiteral("webcamMenuItem"); }
    static QString ProtractorName() { return QStringLiteral("protractorMenuItem"); }
    static QString ColorPickerName() { return QStringLiteral("colorPickerMenuItem"); }
    // Captions that the start-up window's tiles repeat as descriptions.
    static QString CaptionOf(const QString& entryName);

    // The two categories the commands are filed under.
    static QString ToolsCategory();
    static QString ProgramCategory();

    platform::forms::TrayMinimizer& TrayMinimizer() const { return *trayMinimizer; }
    QMenu* TrayMenu() const { return trayMenu; }
    platform::forms::TrayIcon& NotifyIcon() const { return *notifyIcon; }
    // Null once the window has closed.
    bool HasNotifyIcon() const { return notifyIcon != nullptr; }

protected:
    void OnShown() override;
    void OnClosed() override;

private:
    void InitializeComponent();
    QAction* AddEntry(const char* name, const QString& caption, const QString& imageKey);
    // A modal tool waits while another modal run is on screen; that one comes forward instead.
    static void RunModal(const std::function<void()>& tool);
    QString StartGreeting() const;
    void ShowStartBalloon();
    void RegisterEntries();
    void OnTrayActivated(int reason);

    bool TrayAvailable() const;
    shortcuts::ShortcutManager& Shortcuts() const;
    platform::forms::MessageHelper& Messages() const;
    Settings& AppSettings() const;

    Services services_;
    Tools tools_;

    QMenu* trayMenu = nullptr;
    std::unique_ptr<platform::forms::TrayIcon> notifyIcon;
    platform::forms::TrayMinimizer* trayMinimizer = nullptr;
    QAction* captureRegionMenuItem = nullptr;
    QAction* captureFullScreenMenuItem = nullptr;
    QAction* delayedCaptureMenuItem = nullptr;
    QAction* captureEllipseMenuItem = nullptr;
    QAction* webcamMenuItem = nullptr;
    QAction* trayMenuSeparator1 = nullptr;
    QAction* protractorMenuItem = nullptr;
    QAction* colorPickerMenuItem = nullptr;
    QAction* screenRulerMenuItem = nullptr;
    QAction* magnifierMenuItem = nullptr;
    QAction* brightnessMenuItem = nullptr;
    QAction* whiteboardMenuItem = nullptr;
    QAction* trayMenuSeparator2 = nullptr;
    QAction* showWizardMenuItem = nullptr;
    QAction* shortcutSettingsMenuItem = nullptr;
    QAction* exitMenuItem = nullptr;
    bool noTrayReported_ = false;
};

} // namespace shell
