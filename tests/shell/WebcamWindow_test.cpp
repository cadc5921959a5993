/*
 * Runs the real webcam window, with its device list, buttons, status line and picture, over
 * synthetic cameras and then over a fake Video4Linux2 driver. Showing the window loads it and
 * starts the preview through the event loop, so the tests wait for the Start state before they
 * look at anything. Closing stores the device index and releases the device. The window object
 * itself goes later, by a deferred delete that the tests deliver by hand.
 */
#include "WebcamTestSupport.h"
#include "platform/forms/RibbonButton.h"
#include "platform/forms/RibbonComboBox.h"
#include "platform/video/Capture.h"
#include "platform/video/V4l2Backend.h"
#include "shell/WebcamPictureBox.h"
#include "shell/WebcamWindow.h"
#include "tests/support/FakeV4l2Io.h"
#include "tests/support/Wait.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

using platform::forms::RibbonButton;
using platform::video::SyntheticVideoBackend;
using shell::VideoPreviewState;
using shell::WebcamWindow;
using testing_support::WaitUntil;

namespace {

const QString kNoCamera = QStringLiteral("We could not find a web camera in your computer. Please check.");

// A window over synthetic cameras, shown and started as the shell opens it.
struct WindowFixture : WebcamFixture {
    explicit WindowFixture(int cameras, int stored = 0, SyntheticVideoBackend::Options options = {})
        : WebcamFixture(cameras, options) {
        settings->SetVideoInputDeviceIndex(stored);
        // Written to the file before the window exists, so StoredIndex finds this value if the
        // window leaves the index alone.
        EXPECT_TRUE(settings->Save().ok());
        window = new WebcamWindow;
        window->ViewModel()->SetSettings(settings.get());
        window->ViewModel()->SetMessages(&messages);
        window->ViewModel()->SetEditImage([this](const QImage& image, const QRect& rect) {
            edited << image;
            editedAt = rect;
            return editAccepts;
        });
        window->show();
        // Settings, messages and editor are attached before show, because loading already uses
        // them. Tests check started themselves, as a constructor cannot end a test with ASSERT.
        started = WaitUntil([&] { return window->ViewModel()->PreviewState() == VideoPreviewState::Start; });
    }
    ~WindowFixture() {
        // An accepted edit may have closed and deleted the window already, and the QPointer is
        // then null.
        if (window)
            window->Close();
        // Qt does not deliver deferred deletes from a plain processEvents call, so they are sent
        // here. The window has to be gone before the settings and messages it points to, which the
        // base class destroys after this body.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void CloseAndWait() {
        window->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QPointer<WebcamWindow> window;
    bool started = false;
    QList<QImage> edited;
    QRect editedAt;
    bool editAccepts = false;
};

} // namespace

TEST(WebcamWindow, StoredDeviceIndexAgainstTheDevicesPresent) {
    struct Case {
        int stored, cameras;
        int selected; // in the combo
        int opened;   // by the view model; -1 none
        int saved;    // at close
    };
    // Take {3, 2}: index 3 lies beyond both cameras, so the combo selects 0, the view model opens
    // the last one, 1, and closing saves the combo's 0. With -1 the combo selects nothing, the
    // first camera is opened all the same, and -1 is saved unchanged.
    const Case cases[] = {
        // No camera: nothing is selected or opened, and the stored index is kept for later.
        {0, 0, -1, -1, 0},
        {3, 0, -1, -1, 3},
        {5, 0, -1, -1, 5},
        {-1, 0, -1, -1, -1},
        {0, 1, 0, 0, 0},
        {3, 1, 0, 0, 0},
        {5, 1, 0, 0, 0},
        {-1, 1, -1, 0, -1},
        {0, 2, 0, 0, 0},
        // The combo falls back to the first, the view model clamps to the last.
        {3, 2, 0, 1, 0},
        {5, 2, 0, 1, 0},
        {-1, 2, -1, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", cameras " << c.cameras);
        WindowFixture f(c.cameras, c.stored);
        ASSERT_TRUE(f.started);
        EXPECT_EQ(f.window->DeviceComboBox()->SelectedIndex(), c.selected);
        EXPECT_EQ(f.window->DeviceComboBox()->ComboBox()->count(), c.cameras);
        // lastDevice means something just when a device was opened, so -1 stands in for none.
        EXPECT_EQ(f.counts->opened > 0 ? f.counts->lastDevice.load() : -1, c.opened);
        EXPECT_EQ(f.counts->opened, c.opened >= 0 ? 1 : 0) << "the load's own selection starts nothing";
        // Without a camera two messages appear: the window's error and the view model's
        // information.
        if (c.cameras == 0) {
            EXPECT_EQ(f.messages.errors, QStringList({kNoCamera}));
            EXPECT_EQ(f.messages.infos.size(), 1) << "the view model's own no-device note";
        } else {
            EXPECT_TRUE(f.messages.errors.isEmpty() && f.messages.infos.isEmpty());
        }
        f.CloseAndWait();
        // Read after the close, which is when the index is saved.
        EXPECT_EQ(f.StoredIndex(), c.saved);
        EXPECT_EQ(f.counts->open, 0) << "closing releases the device";
    }
}

TEST(WebcamWindow, PickingAnotherDeviceStoresItAndRestarts) {
    WindowFixture f(2, 0);
    ASSERT_TRUE(f.started);
    f.window->DeviceComboBox()->SetSelectedIndex(1);
    // Already in the file without closing the window: a pick is saved at once, while a fallback
    // made during loading is saved at close.
    EXPECT_EQ(f.StoredIndex(), 1);
    EXPECT_EQ(f.counts->lastDevice, 1);
    EXPECT_EQ(f.counts->open, 1);
    EXPECT_EQ(f.window->ViewModel()->PreviewState(), VideoPreviewState::Start);
}

TEST(WebcamWindow, ButtonsFollowTheStateAndTheStatusLine) {
    WindowFixture f(1);
    ASSERT_TRUE(f.started);
    auto* start = f.window->findChild<RibbonButton*>("startPreviewButton");
    auto* pause = f.window->findChild<RibbonButton*>("pausePreviewButton");
    auto* stop = f.window->findChild<RibbonButton*>("stopPreviewButton");
    auto* monitor = f.window->findChild<RibbonButton*>("startMonitorButton");
    ASSERT_TRUE(start && pause && stop && monitor);
    // The buttons take up the commands' state through the event loop, so their changes are waited
    // for and not read at once.
    ASSERT_TRUE(WaitUntil([&] { return !start->isEnabled() && pause->isEnabled(); }));
    EXPECT_EQ(f.window->StatusLabel()->text(), "Previewing");
    // A picture must be there before the pause, or there would be nothing to freeze and the
    // capture would run on.
    ASSERT_TRUE(WaitUntil([&] { return !f.window->PreviewPictureBox()->Image().isNull(); }));
    pause->click();
    ASSERT_TRUE(WaitUntil([&] { return start->isEnabled() && !pause->isEnabled() && stop->isEnabled(); }));
    EXPECT_EQ(f.window->StatusLabel()->text(), "Paused");
    stop->click();
    ASSERT_TRUE(WaitUntil([&] { return !stop->isEnabled() && !monitor->isEnabled(); }));
    EXPECT_EQ(f.window->StatusLabel()->text(), "");
}

TEST(WebcamWindow, AnAcceptedEditClosesTheWindowADeclinedOneKeepsIt) {
    for (bool accept : {false, true}) {
        SCOPED_TRACE(accept);
        WindowFixture f(1);
        ASSERT_TRUE(f.started);
        ASSERT_TRUE(WaitUntil([&] { return !f.window->ViewModel()->LastFrame().isNull(); }));
        // Set after the start but before the command, as the callback reads it when the edit
        // happens.
        f.editAccepts = accept;
        f.window->ViewModel()->CommandStartMonitor()->Execute();
        ASSERT_EQ(f.edited.size(), 1);
        EXPECT_GT(SyntheticVideoBackend::FrameNumber(f.edited[0]), 0);
        // After an accepted edit the window may be gone, so the place is compared just while it
        // exists. The editor gets the picture box's rectangle in screen coordinates, not in those
        // of the window.
        const QWidget* box = f.window ? f.window->PreviewPictureBox() : nullptr;
        if (box) {
            EXPECT_EQ(f.editedAt, QRect(box->mapToGlobal(QPoint(0, 0)), box->size()));
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (accept) {
            // The close by the edit has to do all that a close by the user does: the window is
            // deleted and the device let go.
            EXPECT_TRUE(f.window.isNull());
            EXPECT_EQ(f.counts->open, 0);
        } else {
            ASSERT_FALSE(f.window.isNull());
            EXPECT_TRUE(f.window->isVisible());
        }
    }
}

// The system's device layer over a fake driver: no node gives the no-camera message, a camera
// node streams its frames into the window's picture.
TEST(WebcamWindow, OverVideo4Linux2) {
    for (bool camera : {false, true}) {
        SCOPED_TRACE(camera);
        // Declared first and so destroyed last: the backend works on a bare pointer to it, and the
        // fixture's destructor must replace that backend while the fake driver still exists.
        FakeV4l2Io io;
        if (camera) {
            FakeV4l2Io::Node node;
            node.path = "/dev/video0";
            node.card = "Desk Camera";
            io.nodes = {node};
            // Mid grey, two pixels at a time.
            io.frameBytes = [&](int) {
                // Two bytes for each pixel, all of the same value, so the whole picture has one
                // colour and reading a single pixel is enough.
                return std::vector<std::uint8_t>(std::size_t(io.width * io.height * 2), 126);
            };
        }
        // Used for its settings, its messages and its cleanup; the next statement replaces its
        // empty synthetic backend.
        WebcamFixture f(0);
        shell::VideoDeviceService::Default().UseFilters(
            std::make_unique<platform::video::Filters>(std::make_unique<platform::video::V4l2Backend>(&io)));
        QPointer<WebcamWindow> window = new WebcamWindow;
        window->ViewModel()->SetSettings(f.settings.get());
        window->ViewModel()->SetMessages(&f.messages);
        window->show();
        ASSERT_TRUE(
            WaitUntil([&] { return window->ViewModel()->PreviewState() == VideoPreviewState::Start; }));
        if (!camera) {
            EXPECT_EQ(f.messages.errors, QStringList({kNoCamera}));
            EXPECT_EQ(f.messages.infos.size(), 1);
        } else {
            EXPECT_TRUE(f.messages.errors.isEmpty()) << f.messages.errors.join('\n').toStdString();
            EXPECT_EQ(window->DeviceComboBox()->ComboBox()->itemText(0), "Desk Camera");
            ASSERT_TRUE(WaitUntil([&] { return !window->PreviewPictureBox()->Image().isNull(); }));
            const QRgb p = window->PreviewPictureBox()->Image().pixel(1, 1);
            // The tolerance accepts 126 to 130, which leaves room for rounding in the colour
            // conversion.
            EXPECT_NEAR(qGreen(p), 128, 2);
        }
        window->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Once the window is deleted the driver must have every descriptor closed and every buffer
        // unmapped. With no camera node both counts must be zero too.
        EXPECT_EQ(io.OpenFds(), 0);
        EXPECT_EQ(io.MappedBuffers(), 0);
    }
}
