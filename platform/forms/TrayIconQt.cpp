#include "platform/forms/TrayIconQt.h"

#include <QMenu>
#include <QSystemTrayIcon>
#include <QTimer>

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
    placeTimer_ = new QTimer(icon_.get());
    placeTimer_->setInterval(kPlacePollMs);
    QObject::connect(placeTimer_, &QTimer::timeout, icon_.get(), [this] { PollPlace(); });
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

std::optional<QRect> TrayIconQt::Place() const {
    const QRect place = icon_->geometry();
    // No geometry: a hidden icon, or a tray that places the icon and its balloons itself. An
    // XEmbed icon that no tray has taken in yet still sits at the origin where Qt made it, and a
    // balloon shown then would point at the screen's corner.
    if (!place.isValid() || place.topLeft() != QPoint(0, 0))
        return place;
    return std::nullopt;
}

void TrayIconQt::ShowBalloonTip(const QString& title, const QString& text, int timeoutMs) {
    const Balloon balloon{title, text, timeoutMs};
    if (!pending_ && Place()) {
        Show(balloon);
        return;
    }
    // The newest balloon replaces one still waiting.
    if (!pending_) {
        waited_.start();
        lastPlace_.reset();
        placeTimer_->start();
    }
    pending_ = balloon;
}

void TrayIconQt::PollPlace() {
    const std::optional<QRect> place = Place();
    // The tray may still be moving the icon to its slot just after taking it in: the place
    // counts once two looks agree.
    const bool settled = place && lastPlace_ == place;
    lastPlace_ = place;
    if (!settled && waited_.elapsed() < kPlaceWaitMs)
        return;
    placeTimer_->stop();
    const Balloon balloon = *pending_;
    pending_.reset();
    Show(balloon);
}

void TrayIconQt::Show(const Balloon& balloon) {
    icon_->showMessage(balloon.title, balloon.text, QSystemTrayIcon::Information, balloon.timeoutMs);
}

} // namespace platform::forms
