#pragma once

#include "magnifier/ColorMatrix.h"
#include "magnifier/ColorMode.h"
#include "magnifier/DesktopQueries.h"
#include "magnifier/FrameComposer.h"
#include "magnifier/ScreenSource.h"
#include "platform/forms/Form.h"
#include "platform/forms/TrayIcon.h"

#include <QImage>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QLineEdit;
class QMenu;
class QTimer;

namespace platform::forms {
class MessageHelper;
} // namespace platform::forms

namespace magnifier {

class LayoutManager;
class PointerSnapshot;
class Settings;

// The magnifier window: a top-most tool window that shows the screen around the pointer
// enlarged, refreshed by a timer, and keeps out of the way of what it magnifies. Everything the
// user sets goes through its tray icon's menu. Deletes itself when closed.
class MagnifierForm : public platform::forms::Form {
    Q_OBJECT

public:
    // What the window reads and shows through; the default constructor takes the system's.
    struct Services {
        std::unique_ptr<DesktopQueries> desktop;
        std::unique_ptr<ScreenSource> screen;
        std::unique_ptr<platform::forms::TrayIcon> tray;
        Settings* settings = nullptr;                       // not owned; Settings::Default() when null
        platform::forms::MessageHelper* messages = nullptr; // not owned; the default when null
        std::function<void()> raise;                        // the window's own raise when empty
    };

    MagnifierForm();
    explicit MagnifierForm(Services services);
    ~MagnifierForm() override;

    // The surface the refresh paints on and the window the follow step moves.
    MagnifierForm* MagnifierCanvas() { return this; }

    // One refresh, as the timer runs it: keep on top, follow the pointer, grab, paint.
    void Tick();
    // Stores the settings and closes the window (the menu's exit entry).
    void Exit();

    // For tests and benchmarks.
    const LayoutManager* Layout() const { return layoutManager_.get(); }
    const QImage& Frame() const { return frame_; }
    int RefreshCount() const { return refreshCount_; }
    const QTimer* RefreshTimer() const { return timerRefresh_; }
    QMenu* NotifyMenu() const { return contextNotifyMenu_; }
    platform::forms::TrayIcon& NotifyIcon() const { return *notifyMenu_; }
    ColorMode CurrentColorMode() const;

    void setVisible(bool visible) override;

protected:
    void OnShown() override;
    void OnClosed() override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitializeComponent();
    QLineEdit* AddTextBox(QMenu* menu, const char* name, const QString& text);
    QAction* AddCheckEntry(QMenu* menu, const char* name, const QString& text);

    void frmMagnify_Load();
    void timerRefresh_Tick() { Tick(); }
    void MakeTopMost();
    bool MenuHasFocus() const;
    void BeginRefresh();
    void PlaceClientAt(QPoint location);
    void WatchScreens();
    void OnScreensChanged();
    void KeepOnScreen();
    // The window's place and size, frame included, as the window manager has made it.
    QRect FrameRect() const;
    void MoveFrameTo(QPoint place);
    void LimitSizeToDesktop();

    void itmZoom_TextChanged();
    void itmRefreshDelay_TextChanged();
    void itmOpacity_TextChanged();
    void itmSizeCustom_Click();
    void itmSizeDefault_Click();
    void itmSizeVertical_Click();
    void itmSizeHorizontal_Click();
    void itmDetach_CheckedChanged(bool checked);
    void itmHide_CheckedChanged(bool checked);
    void SelectColorMode(ColorMode mode);
    void SetClientSize(QSize size, QAction* entry);
    float ControlZoomValue() const;

    std::unique_ptr<DesktopQueries> desktop_;
    std::unique_ptr<PointerSnapshot> pointer_;
    std::unique_ptr<ScreenSource> screen_;
    std::unique_ptr<platform::forms::TrayIcon> notifyMenu_;
    Settings& settings_;
    platform::forms::MessageHelper& messages_;
    std::function<void()> raise_;
    std::unique_ptr<LayoutManager> layoutManager_;
    ColorMatrix imageAttributes_ = ColorMatrix::Grayscale();
    FrameComposer composer_;
    QImage frame_;
    bool loaded_ = false;
    int refreshCount_ = 0;

    QTimer* timerRefresh_ = nullptr;
    QMenu* contextNotifyMenu_ = nullptr;
    QActionGroup* colorGroup_ = nullptr;
    QActionGroup* sizeGroup_ = nullptr;
    QAction* itmNormal_ = nullptr;
    QAction* itmGrayscale_ = nullptr;
    QAction* itmInvertColors_ = nullptr;
    QAction* itmSizeCustom_ = nullptr;
    QAction* itmSizeDefault_ = nullptr;
    QAction* itmSizeVertical_ = nullptr;
    QAction* itmSizeHorizontal_ = nullptr;
    QAction* itmLockedCursorMode_ = nullptr;
    QAction* itmDetach_ = nullptr;
    QAction* itmHide_ = nullptr;
    QAction* itmExit_ = nullptr;
    QLineEdit* itmOpacity_ = nullptr;
    QLineEdit* itmZoom_ = nullptr;
    QLineEdit* itmRefreshDelay_ = nullptr;
    QLineEdit* itmHotkey_ = nullptr;
};

} // namespace magnifier
