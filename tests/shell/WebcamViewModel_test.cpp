/*
 * Drives the webcam view model through its commands and checks the state, status text, messages,
 * edited images and count of open devices that result. Synthetic cameras number their frames, so a
 * test can tell exactly which picture is in the box or went to the editor. The backend options set
 * the pace of the frames or make opening, reading, restarting or decoding fail. Picture box,
 * messages and editor callback are attached before the first command runs, and no window is
 * involved.
 */
#include "WebcamTestSupport.h"
#include "platform/video/Capture.h"
#include "platform/video/VideoPropertyPage.h"
#include "shell/WebcamPictureBox.h"
#include "shell/WebcamViewModel.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Wait.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <gtest/gtest.h>

using platform::video::SyntheticVideoBackend;
using shell::VideoPreviewState;
using shell::WebcamViewModel;
using testing_support::WaitUntil;

namespace {

int Number(const QImage& image) {
    return SyntheticVideoBackend::FrameNumber(image);
}

// A view model over synthetic cameras, with its picture box, messages and editor recorded.
struct ModelFixture : WebcamFixture {
    // The editor callback keeps the image and answers with editAccepts, read at the time of the
    // call. It is false unless a test sets it, so an edit counts as declined and the model can be
    // used further.
    explicit ModelFixture(int cameras, SyntheticVideoBackend::Options options = {})
        : WebcamFixture(cameras, options) {
        model.SetSettings(settings.get());
        model.SetMessages(&messages);
        model.SetPreviewPictureBox(&pictureBox);
        model.SetEditImage([this](const QImage& image, const QRect&) {
            edited << image;
            return editAccepts;
        });
    }

    // Waits for both ends of the path, the model's last frame and the box's image, because the
    // tests go on to read either. False means that the wait ran out.
    bool WaitFrame() {
        return WaitUntil([&] { return !model.LastFrame().isNull() && !pictureBox.Image().isNull(); });
    }

    // Declared before the model and so destroyed after it, since the model is given a bare pointer
    // to the box.
    shell::WebcamPictureBox pictureBox;
    WebcamViewModel model;
    QList<QImage> edited;
    bool editAccepts = false;
};

// PauseAfterFrame first waits for a picture that can be frozen; Pause goes ahead at once, whether
// or not a frame has come.
enum class Step { Start, Pause, PauseAfterFrame, Stop };

} // namespace

TEST(WebcamViewModel, StateMachineAndEnableRules) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        VideoPreviewState state;
        // What CanExecute has to answer for the four commands once the steps are done.
        bool start, pause, stop, monitor;
        const char* status;
        bool live; // the capture still delivers
    };
    // Take "paused with a frame": Start is open again and Pause is not, Stop and the monitor
    // command stay open, and the capture no longer runs. A pause without a frame leaves the
    // capture running and has its own test below.
    const Case cases[] = {
        {"initial", {}, VideoPreviewState::Stop, true, false, false, false, "", false},
        {"started", {Step::Start}, VideoPreviewState::Start, false, true, true, true, "Previewing", true},
        {"paused with a frame",
         {Step::Start, Step::PauseAfterFrame},
         VideoPreviewState::Pause,
         true,
         false,
         true,
         true,
         "Paused",
         false},
        {"paused, started again",
         {Step::Start, Step::PauseAfterFrame, Step::Start},
         VideoPreviewState::Start,
         false,
         true,
         true,
         true,
         "Previewing",
         true},
        {"stopped", {Step::Start, Step::Stop}, VideoPreviewState::Stop, true, false, false, false, "", false},
        {"paused then stopped",
         {Step::Start, Step::PauseAfterFrame, Step::Stop},
         VideoPreviewState::Stop,
         true,
         false,
         false,
         false,
         "",
         false},
        {"stop and pause while stopped do nothing",
         {Step::Stop, Step::Pause},
         VideoPreviewState::Stop,
         true,
         false,
         false,
         false,
         "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so state, messages and counters start afresh.
        ModelFixture f(1);
        for (Step step : c.steps) {
            switch (step) {
            case Step::Start:
                f.model.CommandStartPreview()->Execute();
                break;
            case Step::PauseAfterFrame:
                ASSERT_TRUE(f.WaitFrame());
                [[fallthrough]];
            case Step::Pause:
                f.model.CommandPausePreview()->Execute();
                break;
            case Step::Stop:
                f.model.CommandStopPreview()->Execute();
                break;
            }
        }
        EXPECT_EQ(f.model.PreviewState(), c.state);
        EXPECT_EQ(f.model.CommandStartPreview()->CanExecute(), c.start);
        EXPECT_EQ(f.model.CommandPausePreview()->CanExecute(), c.pause);
        EXPECT_EQ(f.model.CommandStopPreview()->CanExecute(), c.stop);
        EXPECT_EQ(f.model.CommandStartMonitor()->CanExecute(), c.monitor);
        // Unlike the four commands above, this one is enabled in every case, stopped or not.
        EXPECT_TRUE(f.model.CommandShowVideoProperties()->CanExecute());
        EXPECT_EQ(f.model.StatusText(), QString::fromUtf8(c.status));
        // The && lets a missing capture count as not live, as in a case where nothing was started.
        EXPECT_EQ(f.model.CurrentCapture() && f.model.CurrentCapture()->IsRunning(), c.live);
        // "paused, started again" is the case that matters here: it starts twice, yet at most one
        // device may be open at the end.
        EXPECT_LE(f.counts->open, 1) << "an open replaces the capture held before";
        EXPECT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
    }
}

TEST(WebcamViewModel, CommandsAreMadeOnceAndAnnounceTheirState) {
    ModelFixture f(1);
    // Compares pointers: a second call has to hand out the same command object, so that a button
    // bound to it and a later caller share one state.
    EXPECT_EQ(f.model.CommandStartPreview(), f.model.CommandStartPreview());
    QStringList changed;
    QObject::connect(&f.model, &WebcamViewModel::PropertyChanged,
                     [&](const QString& name) { changed << name; });
    f.model.CommandStartPreview()->Execute();
    // Read straight after Execute, with no wait between. One start has to raise exactly these two
    // notices, the state before the text.
    EXPECT_EQ(changed, QStringList({"PreviewState", "StatusText"}));
}

TEST(WebcamViewModel, PauseBeforeTheFirstFrameThenStart) {
    SyntheticVideoBackend::Options slow;
    // The long interval keeps the first frame away while start and pause run back to back.
    slow.intervalMs = 2000;
    ModelFixture f(1, slow);
    f.model.CommandStartPreview()->Execute();
    f.model.CommandPausePreview()->Execute();
    // Nothing to freeze: the live picture goes on while the state says Pause.
    EXPECT_EQ(f.model.PreviewState(), VideoPreviewState::Pause);
    EXPECT_EQ(f.model.StatusText(), "Paused");
    ASSERT_NE(f.model.CurrentCapture(), nullptr);
    EXPECT_TRUE(f.model.CurrentCapture()->IsRunning());

    f.model.CommandStartPreview()->Execute();
    EXPECT_EQ(f.model.PreviewState(), VideoPreviewState::Start);
    // opened counts up with every open, while open is the number held now. Two starts give 2 and
    // 1, so the first capture was let go.
    EXPECT_EQ(f.counts->opened, 2);
    EXPECT_EQ(f.counts->open, 1) << "the live capture of the pause was released before the new open";
    f.model.CommandStopPreview()->Execute();
    // Stopping ends the run but keeps the capture object, which is why it can still be asked here.
    // After OnClosed the pointer is null.
    EXPECT_FALSE(f.model.CurrentCapture()->IsRunning());
}

TEST(WebcamViewModel, FreezeKeepsItsPictureAndLateFramesAreIgnored) {
    SyntheticVideoBackend::Options fast;
    fast.intervalMs = 2;
    ModelFixture f(1, fast);
    f.model.CommandStartPreview()->Execute();
    ASSERT_TRUE(f.WaitFrame());
    f.model.CommandPausePreview()->Execute();
    const int frozen = Number(f.pictureBox.Image());
    ASSERT_GT(frozen, 0);
    // Waits for something that must not happen, so running out of time is the good result. At one
    // frame every 2 ms, some 75 more would fall due in these 150 ms. The second half of the
    // condition also shows that the pause has emptied LastFrame and that no late frame fills it
    // again.
    EXPECT_FALSE(WaitUntil(
        [&] { return Number(f.pictureBox.Image()) != frozen || !f.model.LastFrame().isNull(); }, 150));
    f.model.CommandStartMonitor()->Execute();
    ASSERT_EQ(f.edited.size(), 1);
    // LastFrame is empty by now, so the editor has to get the picture that the box has kept.
    EXPECT_EQ(Number(f.edited[0]), frozen);
    f.model.CommandStopPreview()->Execute();
    EXPECT_TRUE(f.pictureBox.Image().isNull());
}

TEST(WebcamViewModel, AFrameArrivingAsThePictureFreezesNeverReplacesIt) {
    // The camera delivers all the time, so frames come in the middle of freezing.
    SyntheticVideoBackend::Options fast;
    fast.intervalMs = 0;
    ModelFixture f(1, fast);
    // Whether a frame falls into the middle of a pause is a matter of timing, so one round proves
    // little and a hundred are run on the same model.
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE(round);
        f.model.CommandStartPreview()->Execute();
        ASSERT_TRUE(f.WaitFrame());
        f.model.CommandPausePreview()->Execute();
        const int frozen = Number(f.pictureBox.Image());
        f.model.CommandStartMonitor()->Execute();
        // Each round adds one edit: size 1 after round 0, 100 after round 99. The edits are
        // declined, so the next round can start again from the pause.
        ASSERT_EQ(f.edited.size(), round + 1);
        ASSERT_EQ(Number(f.edited.last()), frozen);
    }
}

TEST(WebcamViewModel, TheEditorGetsTheNewestFrame) {
    SyntheticVideoBackend::Options slow;
    // Slow enough that reading LastFrame and running the command fit between two frames; otherwise
    // the editor could rightly get a later one than the number noted.
    slow.intervalMs = 150;
    ModelFixture f(1, slow);
    f.model.CommandStartPreview()->Execute();
    // Waiting for number 3 tells the newest frame from the first: an editor handed frame 1 would
    // fail the comparison below.
    ASSERT_TRUE(WaitUntil([&] { return Number(f.model.LastFrame()) >= 3; }));
    const int newest = Number(f.model.LastFrame());
    f.model.CommandStartMonitor()->Execute();
    ASSERT_EQ(f.edited.size(), 1);
    EXPECT_EQ(Number(f.edited[0]), newest);
    // Declined: the preview goes on.
    EXPECT_EQ(f.model.PreviewState(), VideoPreviewState::Start);

    // Without a camera the state is Start all the same; only the monitor image is left.
    ModelFixture none(0);
    none.model.CommandStartPreview()->Execute();
    none.model.CommandStartMonitor()->Execute();
    EXPECT_TRUE(none.edited.isEmpty()) << "no frame, no picture, no monitor image: nothing to edit";
    // The image carries 42 as its frame number, so the check can tell that this very picture
    // reached the editor.
    none.model.SetMonitorImage(SyntheticVideoBackend::Frame(42, QSize(8, 8)));
    none.model.CommandStartMonitor()->Execute();
    ASSERT_EQ(none.edited.size(), 1);
    EXPECT_EQ(Number(none.edited[0]), 42);
}

TEST(WebcamViewModel, NoCameraAndFailingCamera) {
    {
        // No camera is worth an information message, not an error. The state still becomes Start,
        // so the user has to stop before starting again.
        ModelFixture f(0);
        f.model.CommandStartPreview()->Execute();
        EXPECT_EQ(f.messages.infos.size(), 1);
        EXPECT_TRUE(f.messages.errors.isEmpty());
        EXPECT_EQ(f.model.PreviewState(), VideoPreviewState::Start);
        EXPECT_TRUE(f.model.CommandStopPreview()->CanExecute());
        EXPECT_FALSE(f.model.CommandStartPreview()->CanExecute());
        f.model.CommandStopPreview()->Execute();
        EXPECT_EQ(f.model.PreviewState(), VideoPreviewState::Stop);
    }
    {
        // Here a camera is listed but cannot be opened: that is an error message. The state is
        // Start as before, with no capture behind it, so code that sees Start must still check
        // CurrentCapture for null.
        SyntheticVideoBackend::Options failOpen;
        failOpen.failOpen = true;
        ModelFixture f(1, failOpen);
        f.model.CommandStartPreview()->Execute();
        EXPECT_EQ(f.messages.errors.size(), 1);
        EXPECT_EQ(f.model.PreviewState(), VideoPreviewState::Start);
        EXPECT_EQ(f.model.CurrentCapture(), nullptr);
    }
}

TEST(WebcamViewModel, UnpluggedWhileStreamingEndsThePreviewAndSaysWhy) {
    SyntheticVideoBackend::Options unplug;
    // Reading fails after three frames, so the stream is under way when it breaks and the model
    // has to leave Start without any command.
    unplug.failReadAfter = 3;
    ModelFixture f(1, unplug);
    f.model.CommandStartPreview()->Execute();
    ASSERT_TRUE(WaitUntil([&] { return f.model.PreviewState() == VideoPreviewState::Stop; }));
    EXPECT_TRUE(f.model.StatusText().contains("unplugged")) << f.model.StatusText().toStdString();
    EXPECT_TRUE(f.pictureBox.Image().isNull());
    EXPECT_TRUE(f.model.CommandStartPreview()->CanExecute());
    // The preview has ended by itself, but the device count is settled by closing, so it is read
    // after OnClosed.
    f.model.OnClosed();
    EXPECT_EQ(f.counts->open, 0);
}

TEST(WebcamViewModel, ClosingReleasesTheDevice) {
    ModelFixture f(2);
    f.model.CommandStartPreview()->Execute();
    ASSERT_TRUE(f.WaitFrame());
    // A restart opens a second time without a stop in between: 2 opened in all, 1 still held.
    f.model.RestartPreview();
    EXPECT_EQ(f.counts->opened, 2);
    EXPECT_EQ(f.counts->open, 1);
    f.model.OnClosed();
    EXPECT_EQ(f.counts->open, 0);
    EXPECT_EQ(f.model.CurrentCapture(), nullptr);
}

TEST(WebcamViewModel, PropertyPagesByTheStoredIndex) {
    struct Case {
        int stored;
        int cameras;
        bool pageShown;
    };
    // The pages are the capture's, found by the stored device index as it stands: 0 and 1 name
    // the two pages of a synthetic camera, 5 and -1 none.
    const Case cases[] = {{0, 2, true}, {1, 2, true}, {5, 2, false}, {-1, 1, false}, {0, 0, false}};
    const QString failure = QStringLiteral(
        "Sorry, due to unexpected error, we are unable to show the properties of the selected camera.");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", cameras " << c.cameras);
        ModelFixture f(c.cameras);
        f.settings->SetVideoInputDeviceIndex(c.stored);
        f.model.CommandStartPreview()->Execute();
        QString shownTitle;
        // The dialog is modal and holds up Execute until it closes, so the code that rejects it
        // must be in place beforehand. It is set up just where a page is expected, since otherwise
        // no dialog would come to use it up.
        if (c.pageShown)
            testing_support::WhenModalShown([&](QWidget* modal) {
                shownTitle = modal->windowTitle();
                static_cast<QDialog*>(modal)->reject();
            });
        f.model.CommandShowVideoProperties()->Execute();
        if (c.pageShown) {
            EXPECT_FALSE(shownTitle.isEmpty());
            EXPECT_TRUE(f.messages.errors.isEmpty());
        } else {
            // {5, 2} has a running capture but no page 5, and {0, 0} has no capture at all. Both
            // end in the same message.
            EXPECT_EQ(f.messages.errors, QStringList({failure}));
        }
        EXPECT_EQ(f.model.DeviceIndex(), c.stored) << "the index is not clamped for the pages";
    }
}

TEST(WebcamViewModel, AFormatChangeTheCameraCannotRestartAfterEndsThePreviewAndSaysWhy) {
    SyntheticVideoBackend::Options restartFails;
    // The start of the preview is the one that succeeds. The format change has to start the stream
    // again, and that second start fails.
    restartFails.failStartAfter = 1;
    ModelFixture f(1, restartFails);
    f.model.CommandStartPreview()->Execute();
    ASSERT_TRUE(f.WaitFrame());
    QString error;
    std::unique_ptr<QDialog> page(
        f.model.CurrentCapture()->PropertyPages().at(1).CreateDialog(nullptr, &error));
    ASSERT_NE(page, nullptr) << error.toStdString();
    auto* combo = page->findChild<QComboBox*>("formatComboBox");
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(1);
    // In Qt setCurrentIndex does not emit activated, which stands for a choice by the user, so the
    // test emits it itself.
    emit combo->activated(1);
    // Checked without a wait: the failed restart has to reach the model while the signal is still
    // being handled.
    EXPECT_EQ(f.model.PreviewState(), VideoPreviewState::Stop);
    EXPECT_TRUE(f.model.StatusText().contains("could not start")) << f.model.StatusText().toStdString();
    EXPECT_TRUE(f.model.CommandStartPreview()->CanExecute());
    EXPECT_FALSE(f.model.CommandStopPreview()->CanExecute());
    EXPECT_FALSE(f.model.CommandPausePreview()->CanExecute());
    EXPECT_TRUE(f.pictureBox.Image().isNull());
    EXPECT_FALSE(page->findChild<QLabel*>("errorLabel")->isHidden()) << "the page says so too";
    // The page was made from the capture's own property pages, so it goes before OnClosed lets the
    // capture go.
    page.reset();
    f.model.OnClosed();
    EXPECT_EQ(f.counts->open, 0);
}

TEST(WebcamViewModel, AStreamOfUndecodablePicturesSaysSoInTheStatus) {
    SyntheticVideoBackend::Options undecodable;
    undecodable.undecodable = true;
    ModelFixture f(1, undecodable);
    f.model.CommandStartPreview()->Execute();
    EXPECT_EQ(f.model.StatusText(), QStringLiteral("Previewing"));
    // The status reads like that of a working camera at first, and the note replaces it later,
    // hence the long limit for this wait.
    ASSERT_TRUE(WaitUntil([&] { return f.model.StatusText() != QStringLiteral("Previewing"); }, 10000));
    EXPECT_EQ(f.model.StatusText(), QStringLiteral("The camera sends pictures that cannot be shown."));
    EXPECT_EQ(f.model.PreviewState(), VideoPreviewState::Start) << "the stream goes on";
    EXPECT_TRUE(f.pictureBox.Image().isNull());
    f.model.CommandStopPreview()->Execute();
    // Stopping clears the note as it would clear "Previewing", so no old complaint is left beside
    // a stopped preview.
    EXPECT_EQ(f.model.StatusText(), QString());
    f.model.OnClosed();
}
