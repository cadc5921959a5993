/*
 * Drives Capture through a synthetic backend, so that no camera is needed. Open builds the chain:
 * the backend goes into Filters, Filters creates the capture, and the shared counters stay with
 * the test to watch the backend. Frames reach a frame handler and, separately, a preview callback
 * in the thread of its receiver object; frame numbers and widths tell which of them got through.
 */
#include "platform/video/Capture.h"
#include "platform/video/Filters.h"
#include "platform/video/SyntheticVideoBackend.h"
#include "platform/video/VideoPropertyPage.h"
#include "tests/support/BlockedWindows.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <gtest/gtest.h>

using platform::video::Capture;
using platform::video::Filters;
using platform::video::SyntheticVideoBackend;
using testing_support::WaitUntil;

namespace {

// Members are destroyed in reverse order, so the capture goes before the filters that created it.
struct Opened {
    std::shared_ptr<SyntheticVideoBackend::Counters> counts;
    std::unique_ptr<Filters> filters;
    std::unique_ptr<Capture> capture;
};

Opened Open(SyntheticVideoBackend::Options options = {}) {
    auto backend = std::make_unique<SyntheticVideoBackend>(std::move(options));
    Opened opened;
    // Has to be fetched before the backend is moved into Filters, as the pointer here is empty
    // afterwards.
    opened.counts = backend->Counts();
    opened.filters = std::make_unique<Filters>(std::move(backend));
    QString error;
    opened.capture = opened.filters->CreateCapture(0, &error);
    return opened;
}

} // namespace

TEST(SyntheticCapture, PauseStopAndReleaseGovernWhatIsDelivered) {
    Opened o = Open();
    ASSERT_NE(o.capture, nullptr);
    // Atomic, because the frame handler names no receiver object whose thread it would run in.
    // shown can be a plain int, since the preview callback runs in this thread, as its own
    // expectation checks.
    std::atomic<int> newest{0};
    o.capture->SetFrameHandler([&](const QImage& f) { newest = SyntheticVideoBackend::FrameNumber(f); });
    QObject preview;
    int shown = 0;
    o.capture->SetPreviewWindow(&preview, [&](const QImage& f) {
        EXPECT_EQ(QThread::currentThread(), preview.thread());
        EXPECT_GT(SyntheticVideoBackend::FrameNumber(f), 0);
        ++shown;
    });
    ASSERT_TRUE(o.capture->Start().ok());
    ASSERT_TRUE(WaitUntil([&] { return newest >= 3 && shown >= 2; }));

    o.capture->Pause();
    QCoreApplication::processEvents();
    const int atPause = newest;
    const int shownAtPause = shown;
    // One frame may have been under way when Pause was called, so one more is tolerated: from 7, a
    // rise to 8 passes and 9 fails. The wait is expected to run out after 200 ms.
    EXPECT_FALSE(WaitUntil([&] { return newest > atPause + 1 || shown > shownAtPause + 1; }, 200));
    o.capture->Resume();
    // Goes beyond that tolerated frame, so it can be met only if frames flow again.
    ASSERT_TRUE(WaitUntil([&] { return newest > atPause + 2; }));

    // Once stopped, a frame still on its way to the preview is not shown.
    o.capture->Stop();
    const int shownAtStop = shown;
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, shownAtStop);
    EXPECT_FALSE(o.capture->IsRunning());

    ASSERT_TRUE(o.capture->Start().ok());
    ASSERT_TRUE(WaitUntil([&] { return shown > shownAtStop; }));
    // One device is open after Stop and a second Start, so the restart has not opened another
    // beside it.
    EXPECT_EQ(o.counts->open, 1);
    o.capture->Release();
    EXPECT_EQ(o.counts->open, 0);
    EXPECT_FALSE(o.capture->Start().ok());
}

TEST(SyntheticCapture, Failures) {
    SyntheticVideoBackend::Options failOpen;
    failOpen.failOpen = true;
    EXPECT_EQ(Open(failOpen).capture, nullptr);

    SyntheticVideoBackend::Options failRead;
    failRead.failReadAfter = 3;
    Opened o = Open(failRead);
    ASSERT_NE(o.capture, nullptr);
    QObject context;
    QString failure;
    o.capture->SetFailureHandler(&context, [&](const QString& e) { failure = e; });
    ASSERT_TRUE(o.capture->Start().ok());
    ASSERT_TRUE(WaitUntil([&] { return !failure.isEmpty(); }));
    EXPECT_FALSE(o.capture->IsRunning());

    SyntheticVideoBackend::Options failFormat;
    failFormat.failFormat = true;
    Opened f = Open(failFormat);
    ASSERT_NE(f.capture, nullptr);
    QString error;
    std::unique_ptr<QDialog> page(f.capture->PropertyPages().at(1).CreateDialog(nullptr, &error));
    ASSERT_NE(page, nullptr);
    auto* formats = page->findChild<QComboBox*>("formatComboBox");
    ASSERT_NE(formats, nullptr);
    ASSERT_EQ(formats->count(), 2);
    // Qt emits activated for a choice made by the user and not when code sets the index, so the
    // test emits it directly.
    emit formats->activated(1);
    auto* shownError = page->findChild<QLabel*>("errorLabel");
    ASSERT_NE(shownError, nullptr);
    EXPECT_FALSE(shownError->isHidden());
    EXPECT_TRUE(shownError->text().contains("format"));
    // The refused format leaves the earlier one in force.
    EXPECT_EQ(f.capture->CurrentFormat().width, 320);
}

TEST(SyntheticCapture, FormatChangeRestartsTheStreamAtTheNewSize) {
    Opened o = Open();
    ASSERT_NE(o.capture, nullptr);
    std::atomic<int> width{0};
    o.capture->SetFrameHandler([&](const QImage& f) { width = f.width(); });
    ASSERT_TRUE(o.capture->Start().ok());
    ASSERT_TRUE(WaitUntil([&] { return width == 320; }));
    // Called while the stream runs; the new width must arrive without another Start from the
    // caller.
    ASSERT_TRUE(o.capture->ChangeFormat(o.capture->Formats().at(1)).ok());
    EXPECT_TRUE(o.capture->IsRunning());
    EXPECT_TRUE(WaitUntil([&] { return width == 640; }));
}

// A camera's page waits for the user over the webcam window without blocking the tray icon or
// any other window.
TEST(SyntheticCapture, APropertyPageBlocksOnlyItsOwner) {
    Opened o = Open();
    ASSERT_NE(o.capture, nullptr);
    testing_support::BlockedWindows watch;
    QWidget other;
    other.show();
    QWidget owner;
    owner.show();
    bool seen = false;
    // Show does not return before the page is closed, so the checks are queued beforehand and run
    // in the event loop of the open page. reject() then closes it and lets Show return.
    QTimer::singleShot(0, qApp, [&] {
        auto* page = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(page, nullptr);
        seen = true;
        EXPECT_FALSE(watch.IsBlocked(other));
        EXPECT_TRUE(watch.IsBlocked(owner));
        page->reject();
    });
    EXPECT_TRUE(o.capture->PropertyPages().at(0).Show(&owner).ok());
    // Without this, a Show that returned without opening a page would pass although none of the
    // checks had run.
    EXPECT_TRUE(seen);
}
