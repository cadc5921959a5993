#pragma once

#include <QString>
#include <functional>
#include <memory>

class QIcon;
class QMenu;

namespace platform::forms {

// An icon in the notification area with a context menu and balloon tips. The system's is
// TrayIconQt; tests use TrayIconRecorder.
class TrayIcon {
public:
    enum class Activation { Context, Click, DoubleClick, MiddleClick, Unknown };

    virtual ~TrayIcon() = default;

    // The system's tray icon.
    static std::unique_ptr<TrayIcon> Create();

    virtual void SetIcon(const QIcon& icon) = 0;
    virtual void SetToolTip(const QString& text) = 0;
    virtual QString ToolTip() const = 0;
    // The menu is not owned and must outlive its use here.
    virtual void SetContextMenu(QMenu* menu) = 0;
    virtual QMenu* ContextMenu() const = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    virtual void ShowBalloonTip(const QString& title, const QString& text, int timeoutMs) = 0;

    void SetActivatedHandler(std::function<void(Activation)> handler) { activated_ = std::move(handler); }
    void SetBalloonClickedHandler(std::function<void()> handler) { balloonClicked_ = std::move(handler); }

protected:
    void Activated(Activation reason) const {
        if (activated_)
            activated_(reason);
    }
    void BalloonClicked() const {
        if (balloonClicked_)
            balloonClicked_();
    }

private:
    std::function<void(Activation)> activated_;
    std::function<void()> balloonClicked_;
};

} // namespace platform::forms
