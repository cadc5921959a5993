#pragma once

#include "platform/forms/Form.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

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

// Shows the form modally and, from inside its loop, runs script once ready() holds; what the
// script leaves open is closed by cancel, so that the run always ends.
inline platform::forms::DialogResult RunModalScript(platform::forms::Form& form,
                                                    const std::function<bool()>& ready,
                                                    const std::function<void()>& script,
                                                    const std::function<void()>& cancel) {
    QTimer::singleShot(0, &form, [&] {
        const bool isReady = WaitUntil(ready);
        if (isReady)
            script();
        else
            ADD_FAILURE() << "the form never became ready";
        if (form.isVisible())
            cancel();
    });
    return form.ShowDialog();
}

} // namespace testing_support
