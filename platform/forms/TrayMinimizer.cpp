#include "platform/forms/TrayMinimizer.h"

#include <QCloseEvent>
#include <QTimer>
#include <QWidget>

namespace platform::forms {

TrayMinimizer::TrayMinimizer(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
}

void TrayMinimizer::RestoreWindow() {
    if (!window_ || !inTray_)
        return;
    inTray_ = false;
    window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

void TrayMinimizer::MoveToTray() {
    inTray_ = true;
    // After the state change has been handled: hiding from inside it confuses the window manager.
    QTimer::singleShot(0, window_, [this] {
        if (window_ && inTray_)
            window_->hide();
    });
    emit MovedToTray();
}

bool TrayMinimizer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && !inTray_) {
        if (event->type() == QEvent::WindowStateChange && HideOnMinimize && window_->isMinimized())
            MoveToTray();
        else if (event->type() == QEvent::Close && HideOnClose) {
            event->ignore();
            MoveToTray();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform::forms
