/*
 * Runs a real event loop to check how the application ends. One test starts a shutdown from inside
 * a nested modal loop and reads the closing order from a list shared by the forms; the other
 * raises signals in its own process and waits for the callback to arrive through the loop.
 */
#include "platform/app/ApplicationHelper.h"
#include "platform/app/ShutdownSignals.h"
#include "platform/forms/Form.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QTimer>

#include <csignal>
#include <gtest/gtest.h>

namespace {

using platform::forms::DialogResult;
using platform::forms::Form;

// Records the order in which windows were closed.
class RecordingForm : public Form {
public:
    RecordingForm(const char* name, QStringList& log) : name_(name), log_(log) {}

protected:
    void OnClosed() override { log_ << name_; }

private:
    QString name_;
    QStringList& log_;
};

TEST(ApplicationHelper, ShutdownClosesEveryWindowModalFirstHostLastAndEndsEveryRun) {
    QStringList closed;
    RecordingForm host("host", closed);
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.show();
    RecordingForm tool("tool", closed);
    tool.show();
    // Never shown, so it must not appear in the expected closing log.
    RecordingForm hidden("hidden", closed);
    RecordingForm modal("modal", closed);
    DialogResult result = DialogResult::None;
    // Runs once exec() has started. The shutdown timer is queued before ShowDialog() blocks, so it
    // fires inside the modal loop.
    QTimer::singleShot(0, [&] {
        // The modal run is where the exit command or the signal arrives.
        QTimer::singleShot(0, [] { platform::app::ApplicationHelper::Shutdown(); });
        result = modal.ShowDialog();
    });
    const int status = QApplication::exec();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(result, DialogResult::Cancel);
    EXPECT_EQ(closed, (QStringList{"modal", "tool", "host"}));
    EXPECT_FALSE(tool.isVisible());
}

TEST(ShutdownSignals, EachEndingSignalBecomesACallOnTheEventLoop) {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        int calls = 0;
        platform::app::ShutdownSignals signals_([&] { ++calls; });
        ASSERT_TRUE(signals_.Ok());
        // raise() returns after the handler has run, so a count still at 0 proves the call was
        // deferred.
        std::raise(number);
        EXPECT_EQ(calls, 0) << "not inside the handler";
        EXPECT_TRUE(testing_support::WaitUntil([&] { return calls == 1; }));
    }
}

} // namespace
