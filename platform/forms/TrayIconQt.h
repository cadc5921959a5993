#pragma once

#include "platform/forms/TrayIcon.h"

#include <QElapsedTimer>
#include <QRect>
#include <memory>
#include <optional>

class QSystemTrayIcon;
class QTimer;

namespace platform::forms {

// The tray icon over QSystemTrayIcon (StatusNotifierItem where the desktop has a watcher,
// else an XEmbed icon in the system tray). A balloon asked for before the tray has taken the
// icon in waits for it (at most kPlaceWaitMs), so that it points at the icon.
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

    static constexpr int kPlaceWaitMs = 5000;
    static constexpr int kPlacePollMs = 50;

private:
    struct Balloon {
        QString title;
        QString text;
        int timeoutMs = 0;
    };
    // The icon's place on the screen, or nullopt while the tray has not placed it yet.
    std::optional<QRect> Place() const;
    void PollPlace();
    void Show(const Balloon& balloon);

    std::unique_ptr<QSystemTrayIcon> icon_;
    QTimer* placeTimer_ = nullptr; // owned by icon_
    QElapsedTimer waited_;
    std::optional<QRect> lastPlace_;
    std::optional<Balloon> pending_;
};

} // namespace platform::forms
