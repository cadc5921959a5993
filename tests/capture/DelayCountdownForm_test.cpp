/*
 * Checks where the countdown window places itself and how it ends, using made-up monitors and, for
 * the timed run, a clock the test moves by hand. The monitor list has to be set before a form is
 * constructed, because the position is read straight after construction. In the timed run a
 * callback acts while ShowDialog blocks, and its findings are checked afterwards.
 */
#include "capture/tools/DelayCountdownForm.h"
#include "platform/mvvm/DelegateCommand.h"
#include "platform/tools/CountdownViewModel.h"
#include "platform/x11/ScreenCapture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Wait.h"

#include <QWindow>
#include <gtest/gtest.h>

using capture::DelayCountdownForm;
using platform::forms::DialogResult;
using platform::x11::Monitor;
using platform::x11::ScreenCapture;

namespace {

class DelayCountdownFormTest : public ::testing::Test {
protected:
    // The monitor override is static and would leak into later tests. TearDown also runs after a
    // failed ASSERT has left the test body early.
    void TearDown() override { ScreenCapture::SetMonitorsForTesting(std::nullopt); }
};

TEST_F(DelayCountdownFormTest, SitsInTheBottomRightCornerOfThePrimaryWorkingArea) {
    struct Case {
        const char* name;
        // Each entry gives the full bounds, the working area without panels, and the primary flag.
        QList<Monitor> monitors;
        QRect area; // the working area the window must end in
    };
    const QRect hd(0, 0, 1920, 1080);
    // With no primary marked, the last row expects the first monitor in the list to be used.
    const Case cases[] = {
        {"one monitor with a panel at the bottom",
         {{hd, QRect(0, 0, 1920, 1040), true}},
         QRect(0, 0, 1920, 1040)},
        {"primary is the second monitor",
         {{hd, hd, false}, {QRect(1920, 0, 1280, 1024), QRect(1920, 30, 1280, 994), true}},
         QRect(1920, 30, 1280, 994)},
        {"primary left of the origin",
         {{QRect(-1280, -200, 1280, 1024), QRect(-1280, -176, 1280, 1000), true}, {hd, hd, false}},
         QRect(-1280, -176, 1280, 1000)},
        {"no monitor marked primary",
         {{hd, QRect(60, 0, 1860, 1080), false}, {QRect(1920, 0, 800, 600), QRect(1920, 0, 800, 600), false}},
         QRect(60, 0, 1860, 1080)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenCapture::SetMonitorsForTesting(c.monitors);
        DelayCountdownForm form;
        const QRect placed(form.pos(), form.size());
        EXPECT_TRUE(form.testAttribute(Qt::WA_Moved))
            << "the position is the form's own, not the window manager's";
        // QRect::right() is left + width - 1, so an area 1920 wide from 0 ends at 1919. Both sides
        // use that convention and can be compared directly.
        EXPECT_EQ(placed.right(), c.area.right());
        EXPECT_EQ(placed.bottom(), c.area.bottom());
        EXPECT_TRUE(c.area.contains(placed));
    }
}

TEST_F(DelayCountdownFormTest, WorkingAreaSmallerThanTheWindowKeepsItsTopLeftInside) {
    ScreenCapture::SetMonitorsForTesting(
        QList<Monitor>{{QRect(-100, 0, 120, 90), QRect(-100, 10, 120, 80), true}});
    DelayCountdownForm form;
    // Makes sure the case applies. The area spans x -100 to 20, so aligning a wider window to the
    // right would put its left edge before -100.
    ASSERT_GT(form.width(), 120);
    EXPECT_EQ(form.pos(), QPoint(-100, 10));
}

TEST_F(DelayCountdownFormTest, ShownItCountsDownOnTopAndClosesWithOkWhenTheTimeIsUp) {
    DelayCountdownForm form;
    qint64 now = 0;
    form.ViewModel().SetClockForTesting([&] { return now; }, 2);
    form.ViewModel().SetSeconds(5);
    bool runningWhenShown = false;
    QString nameWhenShown;
    bool topMostWhenShown = false;
    testing_support::WhenModalShown([&](QWidget*) {
        // The clock stays at 0 until the countdown runs, so the state recorded next is that of a
        // countdown in progress.
        testing_support::WaitUntil([&] { return form.ViewModel().IsRunning(); });
        runningWhenShown = form.ViewModel().IsRunning();
        nameWhenShown = form.ViewModel().Name();
        // Looks at the native window as well as the widget, since the hint has to reach the window
        // that is really shown.
        topMostWhenShown = form.windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
                           form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        // Jumps over all five seconds at once, in milliseconds, so the test need not wait for
        // them.
        now = 5000;
    });
    EXPECT_EQ(form.ShowDialog(), DialogResult::OK);
    EXPECT_TRUE(runningWhenShown);
    EXPECT_EQ(nameWhenShown, DelayCountdownForm::CountdownName());
    EXPECT_FALSE(nameWhenShown.isEmpty());
    EXPECT_TRUE(topMostWhenShown);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.CurrentPage(), form.CountdownPage());
}

TEST_F(DelayCountdownFormTest, ZeroSecondsStillEndsWithOk) {
    DelayCountdownForm form;
    // Nothing is left to count, yet the dialog must still return by itself and with the same
    // result as a full countdown.
    form.ViewModel().SetSeconds(0);
    EXPECT_EQ(form.ShowDialog(), DialogResult::OK);
}

} // namespace
