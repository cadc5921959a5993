/*
 * Tests the countdown logic on a clock that stands still until the test moves it. The model polls
 * that clock from the event loop, so a test sets a new time and then waits for the model to
 * notice. The fixture counts Elapsed signals, which lets tests check that a run reports its end
 * once, late enough, or not at all. Idle waits cover the cases where nothing may happen.
 */
#include "platform/mvvm/DelegateCommand.h"
#include "platform/tools/CountdownViewModel.h"
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using platform::tools::CountdownViewModel;
using testing_support::WaitUntil;

namespace {

// A view model on a clock the test moves by hand; it looks at the clock every few milliseconds.
class CountdownViewModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock reads the fixture's member on each call, so assigning to now is enough to move
        // time; the 2 is the interval in milliseconds at which the model looks.
        model.SetClockForTesting([this] { return now; }, 2);
        QObject::connect(&model, &CountdownViewModel::Elapsed, &model, [this] { ++elapsed; });
    }

    // Moves the clock and waits until the model shows the expected seconds left.
    bool AdvanceTo(qint64 ms, int remaining) {
        // Counted from start, not from the previous step, so the steps of a test do not add up.
        now = start + ms;
        return WaitUntil([&] { return model.RemainingSeconds() == remaining; }, 2000);
    }

    // Runs the event loop for a while, for things that must not happen.
    static void Idle() {
        WaitUntil([] { return false; }, 50);
    }

    // Must stay declared before now, which is initialised from it.
    const qint64 start = 50'000;
    qint64 now = start;
    CountdownViewModel model;
    int elapsed = 0;
};

TEST_F(CountdownViewModelTest, CountsDownInWholeSecondsAndElapsesOnceWhenTheTimeIsUp) {
    model.SetSeconds(2.5);
    model.CommandPlayWatch().Execute();
    EXPECT_TRUE(model.IsRunning());
    // 2.5 seconds left are shown as 3, because a begun second counts as whole.
    EXPECT_EQ(model.RemainingSeconds(), 3);
    EXPECT_FALSE(model.CommandPlayWatch().CanExecute()) << "a running countdown cannot be started again";

    struct Step {
        qint64 at;
        int remaining;
    };
    // Times on both sides of a change: at 1499 ms, 1001 ms are left and round up to 2; at 1500 ms
    // exactly 1000 are left, giving 1. At 2499 ms the last millisecond still shows 1.
    for (const Step& s : {Step{500, 2}, Step{1499, 2}, Step{1500, 1}, Step{2499, 1}}) {
        SCOPED_TRACE(s.at);
        EXPECT_TRUE(AdvanceTo(s.at, s.remaining));
        EXPECT_EQ(elapsed, 0) << "elapsed before its time";
    }
    EXPECT_TRUE(AdvanceTo(2500, 0));
    EXPECT_TRUE(WaitUntil([&] { return elapsed > 0; }));
    EXPECT_FALSE(model.IsRunning());

    // Far past the end, so a model that kept looking at the clock would report again.
    now += 10'000;
    Idle();
    EXPECT_EQ(elapsed, 1) << "Elapsed comes once per run";
    EXPECT_TRUE(model.CommandPlayWatch().CanExecute());
}

TEST_F(CountdownViewModelTest, ZeroLengthElapsesFromTheEventLoopNotInsideExecute) {
    // The delayed capture connects Elapsed only after it has started the countdown.
    model.SetSeconds(0);
    // The second round shows that a finished countdown can be started again with the same length.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        model.CommandPlayWatch().Execute();
        // Still the count of the earlier runs: Execute() itself must not emit, even when no time
        // is to pass.
        EXPECT_EQ(elapsed, run - 1);
        EXPECT_TRUE(WaitUntil([&] { return elapsed == run; }));
        EXPECT_FALSE(model.IsRunning());
    }
}

TEST_F(CountdownViewModelTest, StoppedCountdownNeverElapses) {
    model.SetSeconds(1);
    EXPECT_FALSE(model.CommandStopWatch().CanExecute());
    model.CommandPlayWatch().Execute();
    EXPECT_TRUE(model.CommandStopWatch().CanExecute());
    model.CommandStopWatch().Execute();
    EXPECT_FALSE(model.IsRunning());
    // Well past the one second that was set, so only the stop can explain the missing signal.
    now += 5'000;
    Idle();
    EXPECT_EQ(elapsed, 0);
}

TEST_F(CountdownViewModelTest, SetSecondsKeepsFractionsAndTreatsBadLengthsAsZero) {
    struct Case {
        double seconds;
        double length;
        int shown;
    };
    const Case cases[] = {
        {5, 5, 5},        {0.2, 0.2, 1},
        {2.0004, 2.0, 2}, // whole milliseconds
        {-3, 0, 0},       {std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        model.SetSeconds(c.seconds);
        // The stored length is cut to whole milliseconds, so 2.0004 becomes 2.0 and is shown as 2,
        // not rounded up to 3. Negative and NaN lengths become 0.
        EXPECT_DOUBLE_EQ(model.Seconds(), c.length);
        EXPECT_EQ(model.RemainingSeconds(), c.shown);
        EXPECT_FALSE(model.IsRunning()) << "setting the length does not start the countdown";
    }
}

TEST_F(CountdownViewModelTest, NewLengthWhileRunningCountsFromTheStart) {
    model.SetSeconds(10);
    model.CommandPlayWatch().Execute();
    EXPECT_TRUE(AdvanceTo(3000, 7));
    // The start time is kept: 3 of the new 4 seconds have already passed, so 1 is left, not 4.
    model.SetSeconds(4);
    EXPECT_TRUE(WaitUntil([&] { return model.RemainingSeconds() == 1; }));
    EXPECT_EQ(elapsed, 0);
    // Four seconds after the original start, the moment at which the new length ends.
    now = start + 4000;
    EXPECT_TRUE(WaitUntil([&] { return elapsed == 1; }));
}

TEST_F(CountdownViewModelTest, NameIsAnObservableProperty) {
    QStringList changed;
    QObject::connect(&model, &CountdownViewModel::PropertyChanged, &model,
                     [&](const QString& name) { changed.append(name); });
    model.SetName(QStringLiteral("Tea"));
    // Setting the same value again must not announce a change, so the list below holds one entry.
    model.SetName(QStringLiteral("Tea"));
    EXPECT_EQ(model.Name(), QStringLiteral("Tea"));
    EXPECT_EQ(changed, QStringList{QStringLiteral("Name")});
}

} // namespace
