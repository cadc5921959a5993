/*
 * Tests the countdown window together with the view model it owns. The closing test runs the form
 * modally with a very short real-time countdown, starts it from a queued call, closes it in
 * several ways and then waits past the end to see that nothing is reported. The display test
 * changes the view model directly and reads the labels, without showing the window.
 */
#include "platform/mvvm/DelegateCommand.h"
#include "platform/tools/CountdownTimerForm.h"
#include "platform/tools/CountdownViewModel.h"
#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using platform::forms::DialogResult;
using platform::tools::CountdownTimerForm;
using platform::tools::CountdownViewModel;

namespace {

// Delivers the key directly to the target, so the test does not depend on which window has the
// system's focus.
void PressEscape(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

TEST(CountdownTimerForm, ClosedBeforeTheEndCancelsAndStopsTheCountdown) {
    struct Case {
        const char* name;
        std::function<void(CountdownTimerForm&)> close;
    };
    const Case cases[] = {
        {"Cancel button",
         [](CountdownTimerForm& f) { f.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click(); }},
        // Sent to the focused button, from which the key travels up to the window.
        {"Escape",
         [](CountdownTimerForm& f) {
             PressEscape(f.findChild<QPushButton*>(QStringLiteral("cancelButton")));
         }},
        {"closed by the window manager", [](CountdownTimerForm& f) { f.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountdownTimerForm form;
        int elapsed = 0;
        QObject::connect(&form.ViewModel(), &CountdownViewModel::Elapsed, &form, [&] { ++elapsed; });
        // 50 ms, short enough that a countdown left running would end within the 150 ms wait
        // below.
        form.ViewModel().SetSeconds(0.05);
        // Runs inside the modal loop: it starts the countdown and closes the form in the same
        // call, before the time can be noticed as up.
        QTimer::singleShot(0, &form, [&] {
            form.ViewModel().CommandPlayWatch().Execute();
            c.close(form);
        });
        EXPECT_EQ(form.ShowDialog(), DialogResult::Cancel);
        EXPECT_FALSE(form.ViewModel().IsRunning());
        // The condition is never true, so this just keeps the event loop turning for the whole
        // time and gives a stray timer the chance to fire.
        testing_support::WaitUntil([] { return false; }, 150);
        EXPECT_EQ(elapsed, 0) << "a closed countdown reported its end";
    }
}

TEST(CountdownTimerForm, ShowsTheNameAndTheSecondsLeftOfItsViewModel) {
    CountdownTimerForm form;
    auto* name = form.findChild<QLabel*>(QStringLiteral("nameLabel"));
    auto* seconds = form.findChild<QLabel*>(QStringLiteral("secondsLabel"));
    ASSERT_TRUE(name && seconds);
    form.ViewModel().SetName(QStringLiteral("Eggs"));
    form.ViewModel().SetSeconds(44.2);
    EXPECT_EQ(name->text(), QStringLiteral("Eggs"));
    // Seconds are rounded up: 44.2 shows as 45, so 0 is not shown while time is left.
    EXPECT_EQ(seconds->text(), QStringLiteral("45"));
    EXPECT_TRUE(form.CountdownPage()->isAncestorOf(seconds));
    EXPECT_EQ(form.CurrentPage(), form.CountdownPage());

    // Not one of the form's pages, so the request to make it current must be ignored.
    QWidget stranger;
    form.SetCurrentPage(&stranger);
    EXPECT_EQ(form.CurrentPage(), form.CountdownPage()) << "only its own pages can be made current";
}

} // namespace
