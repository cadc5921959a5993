#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

namespace testing_support {

// Runs `act` on the modal widget once one is shown, from inside the event loop it runs; gives
// up after `attempts` polls. Call it before the code that opens the modal widget.
inline void WhenModalShown(std::function<void(QWidget*)> act, int attempts = 1000) {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    auto left = std::make_shared<int>(attempts);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, left, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool shown = modal && modal->isVisible();
        if (shown || --*left <= 0) {
            timer->stop();
            timer->deleteLater();
        }
        if (shown)
            act(modal);
    });
    timer->start();
}

} // namespace testing_support
