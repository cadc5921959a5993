/*
 * Checks the animator through the rectangles it passes to a setter while the event loop runs. A
 * run is known by the address of its target, which is all the tests use the int variables for.
 * They cover the steps and the exact end, a zero duration, replacing a run, and stopping by call
 * or by destruction.
 */
#include "platform/tools/Animator.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <gtest/gtest.h>

using platform::tools::Animator;
using platform::tools::TimedTransition;

namespace {

// Waits for the animation clock without asserting anything about time itself.
void RunEventsUntil(const std::function<bool()>& done) {
    // The deadline only keeps a run that does not end from hanging the test; callers check the
    // outcome themselves.
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

const QRect kFrom(0, 0, 10, 10);
const QRect kTo(100, 200, 50, 40);

bool Between(const QRect& r, const QRect& a, const QRect& b) {
    // The ends are sorted first, so the test also holds for a shrinking value, and both ends count
    // as inside.
    auto in = [](int v, int x, int y) { return v >= std::min(x, y) && v <= std::max(x, y); };
    return in(r.x(), a.x(), b.x()) && in(r.y(), a.y(), b.y()) && in(r.width(), a.width(), b.width()) &&
           in(r.height(), a.height(), b.height());
}

} // namespace

TEST(Animator, RunStepsBetweenTheEndsAndStopsExactlyAtTheTarget) {
    Animator animator;
    QList<QRect> steps;
    int target = 0;
    animator.Run(&target, kFrom, kTo, [&](const QRect& r) { steps.append(r); }, TimedTransition{200});
    EXPECT_TRUE(animator.IsRunning(&target));
    RunEventsUntil([&] { return !animator.IsRunning(&target); });
    ASSERT_FALSE(animator.IsRunning(&target));
    // At least one step besides the final one, so a jump straight to the target fails.
    ASSERT_GE(steps.size(), 2);
    EXPECT_EQ(steps.last(), kTo);
    for (const QRect& r : steps)
        EXPECT_TRUE(Between(r, kFrom, kTo));
}

TEST(Animator, NoDurationSetsTheTargetAtOnce) {
    Animator animator;
    QList<QRect> steps;
    int target = 0;
    animator.Run(&target, kFrom, kTo, [&](const QRect& r) { steps.append(r); }, TimedTransition{0});
    // The list is compared without running events, so the setter must have been called inside Run,
    // exactly once.
    EXPECT_EQ(steps, QList<QRect>{kTo});
    EXPECT_FALSE(animator.IsRunning(&target));
}

TEST(Animator, NewRunOnTheSameTargetReplacesTheOld) {
    Animator animator;
    QList<QRect> first, second;
    int target = 0;
    const QRect other(500, 500, 20, 20);
    animator.Run(&target, kFrom, kTo, [&](const QRect& r) { first.append(r); }, TimedTransition{200});
    animator.Run(&target, kFrom, other, [&](const QRect& r) { second.append(r); }, TimedTransition{200});
    RunEventsUntil([&] { return !animator.IsRunning(&target); });
    // No events ran between the two calls, so the first run had no chance to set anything before
    // it was replaced.
    EXPECT_TRUE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_EQ(second.last(), other);
}

TEST(Animator, StoppedRunsSetNothingMore) {
    int a = 0, b = 0;
    // Declared outside the block because the setters refer to it and it is read after the animator
    // has gone.
    QList<QRect> steps;
    {
        Animator animator;
        animator.Run(&a, kFrom, kTo, [&](const QRect& r) { steps.append(r); }, TimedTransition{200});
        animator.Run(&b, kFrom, kTo, [&](const QRect& r) { steps.append(r); }, TimedTransition{200});
        animator.Stop(&a);
        EXPECT_FALSE(animator.IsRunning(&a));
        EXPECT_TRUE(animator.IsRunning(&b));
        // Destroying the animator stops b.
    }
    // The count is taken after both runs have ended, one by Stop and one by destruction; any later
    // growth would come from a run still alive.
    const qsizetype before = steps.size();
    Animator clock; // keeps a run going so the loop below sees animation ticks
    int c = 0;
    clock.Run(&c, kFrom, kTo, [](const QRect&) {}, TimedTransition{100});
    RunEventsUntil([&] { return !clock.IsRunning(&c); });
    EXPECT_EQ(steps.size(), before);
}
