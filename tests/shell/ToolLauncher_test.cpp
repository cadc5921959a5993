/*
 * Checks that the launcher's busy indicator stays away for short work and appears with its
 * message, no earlier than the set delay, for work that goes on, then is gone afterwards.
 */
#include "platform/forms/WaitWindow.h"
#include "shell/ToolLauncher.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

using platform::forms::WaitWindow;

TEST(ToolLauncher, BusyIndicatorAppearsForWorkPastHalfASecond) {
    bool shortShown = true;
    shell::ToolLauncher::RunWithBusyIndicator([&] {
        WaitWindow::Pump();
        shortShown = WaitWindow::Current() != nullptr;
    });
    EXPECT_FALSE(shortShown);

    QString message;
    shell::ToolLauncher::RunWithBusyIndicator([&] {
        QElapsedTimer clock;
        clock.start();
        // The work occupies this thread, so it must pump for the indicator to appear; 5000 ms
        // bounds the wait.
        while (!WaitWindow::Current() && clock.elapsed() < 5000) {
            QThread::msleep(20);
            WaitWindow::Pump();
        }
        if (WaitWindow::Current())
            message = WaitWindow::Current()->Message();
        EXPECT_GE(clock.elapsed(), shell::ToolLauncher::kBusyDelayMs);
    });
    EXPECT_EQ(message, shell::ToolLauncher::BusyMessage());
    EXPECT_EQ(WaitWindow::Current(), nullptr);
}
