#include "platform/forms/TrayIconQt.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace platform::forms {

std::unique_ptr<TrayIcon> TrayIcon::Create() {
    return std::make_unique<TrayIconQt>();
}

TrayIconQt::TrayIconQt() : icon_(std::make_unique<QSystemTrayIcon>()) {
    QObject::connect(icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         switch (reason) {
                         case QSystemTrayIcon::Context:
                             Activated(Activation::Context);
                             break;
                         case QSystemTrayIcon::Trigger:
                             Activated(Activation::Click);
                             break;
                         case QSystemTrayIcon::DoubleClick:
                             Activated(Activation::DoubleClick);
                             break;
                         case QSystemTrayIcon::MiddleClick:
                             Activated(Activation::MiddleClick);
                             break;
                         default:
                             Activated(Activation::Unknown);
                         }
                     });
    QObject::connect(icon_.get(), &QSystemTrayIcon::messageClicked, icon_.get(),
                     [this] { BalloonClicked(); });
}

TrayIconQt::~TrayIconQt() {
    icon_->hide();
}

void TrayIconQt::SetIcon(const QIcon& icon) {
    icon_->setIcon(icon);
}

void TrayIconQt::SetToolTip(const QString& text) {
    icon_->setToolTip(text);
}

QString TrayIconQt::ToolTip() const {
    return icon_->toolTip();
}

void TrayIconQt::SetContextMenu(QMenu* menu) {
    icon_->setContextMenu(menu);
}

QMenu* TrayIconQt::ContextMenu() const {
    return icon_->contextMenu();
}

void TrayIconQt::SetVisible(bool visible) {
    icon_->setVisible(visible);
}

bool TrayIconQt::IsVisible() const {
    return icon_->isVisible();
}

void TrayIconQt::ShowBalloonTip(const QString& title, const QString& text, int timeoutMs) {
    icon_->showMessage(title, text, QSystemTrayIcon::Information, timeoutMs);
}

} // namespace platform::forms
