#pragma once

#include "platform/forms/TrayIcon.h"

#include <memory>

class QSystemTrayIcon;

namespace platform::forms {

// The tray icon over QSystemTrayIcon (StatusNotifierItem where the desktop has a watcher,
// else an XEmbed icon in the system tray).
class TrayIconQt : public TrayIcon {
public:
    TrayIconQt();
    ~TrayIconQt() override;

    void SetIcon(const QIcon& icon) override;
    void SetToolTip(const QString& text) override;
    QString ToolTip() const override;
    void SetContextMenu(QMenu* menu) override;
    QMenu* ContextMenu() const override;
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    void ShowBalloonTip(const QString& title, const QString& text, int timeoutMs) override;

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
};

} // namespace platform::forms
