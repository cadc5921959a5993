// The capture entry points offscreen: when the owner goes and comes back around each tool's
// window, what they return, and the refusal of a screen grab without an owner.
#include "capture/tools/CaptureTools.h"

#include "capture/tools/DelayCountdownForm.h"
#include "capture/tools/ScreenRulerForm.h"
#include "platform/forms/Form.h"
#include "platform/x11/ScreenCapture.h"

#include <QApplication>
#include <QHideEvent>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using capture::CaptureTools;
using platform::forms::DialogResult;
using platform::forms::Form;
using platform::x11::Monitor;
using platform::x11::ScreenCapture;

namespace {

using Log = std::vector<std::string>;

// An owner window that writes its hiding and showing into the shared log.
class RecordedOwner : public QWidget {
public:
    explicit RecordedOwner(Log& log) : log(log) {}

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        // Spontaneous events come from the window system, for example on minimising, and would add
        // entries the tools did not cause.
        if (!event->spontaneous())
            log.push_back("owner shown");
    }
    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        if (!event->spontaneous())
            log.push_back("owner hidden");
    }

private:
    Log& log;
};

// Class name without its namespace: "capture::ScreenClipForm" becomes "ScreenClipForm". A name
// without a colon stays whole, because npos + 1 wraps to 0.
std::string Kind(const QObject* window) {
    const std::string name = window->metaObject()->className();
    return name.substr(name.rfind(':') + 1);
}

// Logs every modal window of ours as it shows and as it is destroyed, and ends each with what
// `end` answers (None: leave it running). Stops when destroyed.
class ModalWatcher : public QObject {
public:
    ModalWatcher(Log& log, std::function<DialogResult(Form&)> end) : log(log), end(std::move(end)) {
        // The calls under test do not return while their window is open, so the test cannot act on
        // it directly. The timer fires inside the modal window's own event loop and does it from
        // there.
        connect(&timer, &QTimer::timeout, this, &ModalWatcher::Poll);
        timer.start(10);
    }

private:
    void Poll() {
        auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
        // A window left running stays the active modal one, so without the comparison with current
        // it would be logged again at every poll.
        if (!form || !form->isVisible() || form == current)
            return;
        current = form;
        const std::string kind = Kind(form);
        log.push_back(kind + " shown");
        // The kind is copied into the lambda because destroyed is emitted from the QObject
        // destructor, when the form's own class can no longer be asked for. Using this as context
        // drops the connection when the watcher goes.
        connect(form, &QObject::destroyed, this, [this, kind] { log.push_back(kind + " gone"); });
        const DialogResult result = end(*form);
        if (result != DialogResult::None)
            form->SetDialogResult(result);
    }

    Log& log;
    std::function<DialogResult(Form&)> end;
    // Becomes null when the form is destroyed, so a later window that happens to get the same
    // address still counts as new.
    QPointer<Form> current;
    QTimer timer;
};

DialogResult CancelAll(Form&) {
    return DialogResult::Cancel;
}

// The expected log is the owner's hiding, the tool's windows and the owner's return. As "gone" is
// written on destruction, its place before "owner shown" proves that the window no longer exists
// when the owner comes back.
TEST(CaptureTools, OwnerIsHiddenBeforeEachToolWindowAndBackAfterItIsGone) {
    struct Case {
        const char* name;
        std::function<void(QWidget*)> call;
        std::function<DialogResult(Form&)> end;
        Log tools; // the log between the owner's hiding and its showing again
    };
    const auto editorOnly = Log{"ScreenClipForm shown", "ScreenClipForm gone"};
    const std::vector<Case> cases = {
        {"ScreenClip", [](QWidget* o) { (void)CaptureTools::ScreenClip(o); }, CancelAll, editorOnly},
        {"FullScreenClip", [](QWidget* o) { (void)CaptureTools::FullScreenClip(o); }, CancelAll, editorOnly},
        {"Whiteboard", [](QWidget* o) { (void)CaptureTools::Whiteboard(o); }, CancelAll, editorOnly},
        {"ShowProtractor",
         CaptureTools::ShowProtractor,
         CancelAll,
         {"ProtractorForm shown", "ProtractorForm gone"}},
        {"ShowColorPicker",
         CaptureTools::ShowColorPicker,
         CancelAll,
         {"ColorPickerForm shown", "ColorPickerForm gone"}},
        {"DelayedScreenClip, countdown elapsed",
         [](QWidget* o) { (void)CaptureTools::DelayedScreenClip(0.2, o); },
         [](Form& f) {
             // None lets the countdown run out by itself; the editor that follows is then
             // cancelled.
             return qobject_cast<capture::DelayCountdownForm*>(&f) ? DialogResult::None
                                                                   : DialogResult::Cancel;
         },
         {"DelayCountdownForm shown", "DelayCountdownForm gone", "ScreenClipForm shown",
          "ScreenClipForm gone"}},
        {"DelayedScreenClip, countdown closed early",
         [](QWidget* o) { EXPECT_TRUE(CaptureTools::DelayedScreenClip(30, o).isNull()); },
         CancelAll,
         {"DelayCountdownForm shown", "DelayCountdownForm gone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        RecordedOwner owner(log);
        owner.show();
        // Drops the entry made by the test's own show().
        log.clear();
        {
            // The inner scope stops the watcher before the log is compared.
            ModalWatcher watcher(log, c.end);
            c.call(&owner);
        }
        Log expected{"owner hidden"};
        expected.insert(expected.end(), c.tools.begin(), c.tools.end());
        expected.push_back("owner shown");
        EXPECT_EQ(log, expected);
        EXPECT_TRUE(owner.isVisible());
    }
}

// The same watcher cancels one editor after another, so the log must hold four shown and gone
// pairs and no owner entry. EditImage answers false when cancelled, where the others return a null
// image.
TEST(CaptureTools, WithoutOwnerNothingIsHiddenAndCancelledRunsReturnNull) {
    Log log;
    ModalWatcher watcher(log, CancelAll);
    EXPECT_TRUE(CaptureTools::ScreenClip(nullptr).isNull());
    EXPECT_TRUE(CaptureTools::FullScreenClip(nullptr).isNull());
    EXPECT_TRUE(CaptureTools::Whiteboard(nullptr).isNull());
    EXPECT_FALSE(CaptureTools::EditImage(QImage(40, 30, QImage::Format_RGB32), QRect(10, 10, 40, 30)));
    const Log editor{"ScreenClipForm shown", "ScreenClipForm gone"};
    Log expected;
    for (int run = 0; run < 4; ++run)
        expected.insert(expected.end(), editor.begin(), editor.end());
    EXPECT_EQ(log, expected) << "every call ran its editor, and no owner was touched";
}

TEST(CaptureTools, CaptureScreenWithoutOwnerIsRefused) {
    // Starts as Ok, so the failure below can only have been written by the call.
    platform::Status status = platform::Status::Ok();
    EXPECT_TRUE(CaptureTools::CaptureScreen(nullptr, &status).isNull());
    EXPECT_FALSE(status.ok());
    EXPECT_FALSE(status.message().isEmpty());
    EXPECT_TRUE(CaptureTools::CaptureScreen(nullptr).isNull()) << "no status asked for";
}

TEST(CaptureTools, CaptureScreenGrabsTheMonitorHoldingTheOwnerAndRestoresIt) {
    // The left monitor has negative coordinates, and in both monitors the second rectangle is
    // lower than the first. The expected sizes are those of the first: 1024 rows, not 1000.
    const QList<Monitor> monitors = {{QRect(-1280, 0, 1280, 1024), QRect(-1280, 0, 1280, 1000), false},
                                     {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040), true}};
    ScreenCapture::SetMonitorsForTesting(monitors);
    struct Case {
        const char* name;
        QRect owner;
        QSize expected;
    };
    // The straddling owners are 300 wide. From x -250, 250 columns lie on the left monitor and 50
    // on the primary; from x -50 it is the other way round.
    const Case cases[] = {
        {"inside the left one", QRect(-900, 100, 300, 200), QSize(1280, 1024)},
        {"mostly on the left one", QRect(-250, 100, 300, 200), QSize(1280, 1024)},
        {"mostly on the primary", QRect(-50, 100, 300, 200), QSize(1920, 1080)},
        {"on no monitor: the primary", QRect(3000, 3000, 300, 200), QSize(1920, 1080)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        RecordedOwner owner(log);
        owner.setGeometry(c.owner);
        owner.show();
        log.clear();
        // Starts as an error, so that success has to be written by the call.
        platform::Status status = platform::Status::Error(QStringLiteral("not set"));
        const QImage shot = CaptureTools::CaptureScreen(&owner, &status);
        EXPECT_TRUE(status.ok()) << status.message().toStdString();
        EXPECT_EQ(shot.size(), c.expected);
        EXPECT_EQ(log, (Log{"owner hidden", "owner shown"}));
    }
    // The monitors are set for the whole process, so they are reset here for the tests that
    // follow.
    ScreenCapture::SetMonitorsForTesting(std::nullopt);
}

TEST(CaptureTools, ScreenHoldingPrefersTheLargestOverlapThenThePrimary) {
    const QList<Monitor> monitors = {{QRect(0, 0, 100, 100), {}, false}, {QRect(100, 0, 100, 100), {}, true}};
    // The rectangle covers x 60 to 109: 40 columns on the left monitor and 10 on the primary, so
    // the larger overlap beats the primary flag. Starting at 90 the shares are swapped.
    EXPECT_EQ(CaptureTools::ScreenHolding(QRect(60, 10, 50, 50), monitors), QRect(0, 0, 100, 100));
    EXPECT_EQ(CaptureTools::ScreenHolding(QRect(90, 10, 50, 50), monitors), QRect(100, 0, 100, 100));
    EXPECT_EQ(CaptureTools::ScreenHolding(QRect(500, 500, 5, 5), monitors), QRect(100, 0, 100, 100));
    // With no overlap and no primary, the monitor in the list is still chosen; only an empty list
    // gives an empty rectangle.
    EXPECT_EQ(CaptureTools::ScreenHolding(QRect(500, 500, 5, 5), {{QRect(0, 0, 100, 100), {}, false}}),
              QRect(0, 0, 100, 100));
    EXPECT_TRUE(CaptureTools::ScreenHolding(QRect(0, 0, 5, 5), {}).isEmpty());
}

TEST(CaptureTools, ShowScreenRulerReturnsAtOnceAndEachCallOpensAnotherRuler) {
    // Counts visible rulers only, so one that is closed but not yet deleted does not appear.
    const auto rulers = [] {
        QList<capture::ScreenRulerForm*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* ruler = qobject_cast<capture::ScreenRulerForm*>(w); ruler && ruler->isVisible())
                found.append(ruler);
        return found;
    };
    ASSERT_TRUE(rulers().isEmpty());
    // No event loop runs here: a modal run would never return.
    CaptureTools::ShowScreenRuler(nullptr);
    ASSERT_EQ(rulers().size(), 1);
    CaptureTools::ShowScreenRuler(nullptr);
    const QList<capture::ScreenRulerForm*> open = rulers();
    ASSERT_EQ(open.size(), 2);
    // Two different windows, not the first one shown again.
    EXPECT_NE(open[0], open[1]);
    for (capture::ScreenRulerForm* ruler : open)
        ruler->close();
    // With no event loop running, deletions put off by the closing would stay queued, so they are
    // carried out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(rulers().isEmpty());
}

} // namespace
