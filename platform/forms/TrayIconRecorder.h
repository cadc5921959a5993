#pragma once

#include "platform/forms/TrayIcon.h"

#include <QIcon>
#include <QList>
#include <QMenu>
#include <QPointer>

namespace platform::forms {

// A tray icon that shows nothing and keeps what it was asked to do, for tests.
class TrayIconRecorder : public TrayIcon {
public:
    struct Balloon {
        QString title;
        QString text;
        int timeoutMs = 0;
    };

    void SetIcon(const QIcon& icon) override { icon_ = icon; }
    void SetToolTip(const QString& text) override { toolTip_ = text; }
    QString ToolTip() const override { return toolTip_; }
    void SetContextMenu(QMenu* menu) override { menu_ = menu; }
    QMenu* ContextMenu() const override { return menu_; }
    void SetVisible(bool visible) override { visible_ = visible; }
    bool IsVisible() const override { return visible_; }
    void ShowBalloonTip(const QString& title, const QString& text, int timeoutMs) override {
        balloons_.append({title, text, timeoutMs});
    }

    const QIcon& Icon() const { return icon_; }
    const QList<Balloon>& Balloons() const { return balloons_; }
    // As the user clicking the icon or its balloon.
    void Activate(Activation reason) const { Activated(reason); }
    void ClickBalloon() const { BalloonClicked(); }

private:
    QIcon icon_;
    QString toolTip_;
    QPointer<QMenu> menu_;
    bool visible_ = false;
    QList<Balloon> balloons_;
};

} // namespace platform::forms
