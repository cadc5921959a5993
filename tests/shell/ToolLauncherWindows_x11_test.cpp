/*
 * Opens webcam, magnifier and brightness windows through the launcher on an X server and checks
 * what they do there. The picture is read back from the screen and the gamma ramps from the
 * server, so a result counts only once it has got that far. Webcam frames come from a synthetic
 * backend whose open count tells how many captures are held. Windows destroyed on close go through
 * a posted delete, which is flushed by hand where no event loop is running.
 */
#include "WebcamTestSupport.h"
#include "magnifier/MagnifierForm.h"
#include "platform/tools/LumivaneForm.h"
#include "shell/ToolLauncher.h"
#include "shell/WebcamPictureBox.h"
#include "shell/WebcamWindow.h"
#include "tests/support/GammaClient.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using platform::video::SyntheticVideoBackend;
using shell::ToolLauncher;
using shell::WebcamWindow;
using testing_support::WaitUntil;

namespace {

// Lists the visible top-level windows of one class. Closed windows that still await deletion are
// left out, and the guarded pointers turn null if a listed window is destroyed later.
template <typename T> QList<QPointer<T>> Windows() {
    QList<QPointer<T>> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* typed = qobject_cast<T*>(w); typed && typed->isVisible())
            found << typed;
    return found;
}

// The shell's own settings go to a private folder, not the user's.
class ToolLauncherWindowsX11 : public ::testing::Test {
protected:
    // Runs once before the first test, so the variable is in place before any window asks for its
    // settings.
    static void SetUpTestSuite() {
        config = new QTemporaryDir;
        qputenv("XDG_CONFIG_HOME", config->path().toLocal8Bit());
    }
    static void TearDownTestSuite() { delete config; }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<WebcamWindow*>(w) || qobject_cast<platform::tools::LumivaneForm*>(w))
                w->close();
        // close only posts the deletion. Flushing it here keeps one test's windows from lingering
        // into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QTemporaryDir* config;
};
QTemporaryDir* ToolLauncherWindowsX11::config = nullptr;

// How many of every fourth pixel carry the synthetic frames' background blue (0x60).
int FramePixels(const QImage& image) {
    // The step of 2 in both directions caps the result at a quarter of the area. Blue values from
    // 88 to 104 count, which allows for small colour shifts on the way to the screen.
    int count = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            count += std::abs(qBlue(image.pixel(x, y)) - 0x60) <= 8;
    return count;
}

} // namespace

TEST_F(ToolLauncherWindowsX11, WebcamShowsChangingFramesOnScreenAndClosingReleasesTheDevice) {
    SyntheticVideoBackend::Options options;
    options.intervalMs = 40;
    WebcamFixture cameras(1, options);
    testing_support::X11TestClient client;
    ASSERT_TRUE(client.Ok());

    ToolLauncher::OpenWebcam();
    const QList<QPointer<WebcamWindow>> windows = Windows<WebcamWindow>();
    ASSERT_EQ(windows.size(), 1);
    QPointer<WebcamWindow> window = windows.front();
    shell::WebcamPictureBox* box = window->PreviewPictureBox();
    ASSERT_TRUE(WaitUntil([&] { return !box->Image().isNull(); }));
    // The grab reads the root window, so the window manager has to have taken up the window before
    // its position on screen means anything.
    ASSERT_TRUE(client.WaitManaged({std::uint32_t(window->winId())}));
    const QRect onScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    ASSERT_FALSE(onScreen.isEmpty());

    // Two reads of the screen a few frames apart: both show a camera picture, and not the same.
    QImage first;
    // The threshold is an eighth of the sampled pixels: for a picture of 320 by 240, more than
    // 2400 of 19200. A few stray blue pixels from something else are not enough.
    ASSERT_TRUE(WaitUntil([&] {
        first = client.GrabRoot(onScreen);
        return FramePixels(first) > first.width() * first.height() / 32;
    })) << "no camera picture on the screen";
    QImage second;
    EXPECT_TRUE(WaitUntil([&] {
        second = client.GrabRoot(onScreen);
        // Being different is not sufficient, since a window covering the picture would also change
        // it; some camera blue must still be there.
        return FramePixels(second) > 0 && second != first;
    })) << "the picture on the screen does not change";

    EXPECT_EQ(cameras.counts->open, 1);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(cameras.counts->open, 0);
}

// Each open gives a window of its own that works: two brightness windows each move the screens'
// brightness through their own slider, both show it, and closing both puts back what was found.
TEST_F(ToolLauncherWindowsX11, EachOpenGivesANewWindow) {
    WebcamFixture cameras(1);
    testing_support::GammaClient gamma;
    ASSERT_TRUE(gamma.HasRamps()) << "the test server has no CRTC with a gamma ramp";
    // Puts a known ramp on all CRTCs, so the expected peaks do not depend on how the server was
    // left.
    const auto setFound = [&] {
        for (std::size_t c = 0; c < gamma.Count(); ++c)
            gamma.Set(c, testing_support::GammaClient::FoundRamp(gamma.Size(c)));
    };
    setFound();
    // Collects the highest entry of each channel of each CRTC; brightness scales the ramp, so the
    // peak follows it.
    const auto peaks = [&] {
        std::vector<int> found;
        for (std::size_t c = 0; c < gamma.Count(); ++c)
            for (const auto& channel : gamma.Get(c))
                found.push_back(*std::max_element(channel.begin(), channel.end()));
        return found;
    };
    // Expects exactly two brightness windows open. A failed ASSERT leaves this lambda only, not
    // the test around it.
    const auto useBrightness = [&] {
        const auto windows = Windows<platform::tools::LumivaneForm>();
        ASSERT_EQ(windows.size(), 2);
        ASSERT_NE(windows[0], windows[1]);
        QSlider* sliders[] = {windows[0]->findChild<QSlider*>("brightnessSlider"),
                              windows[1]->findChild<QSlider*>("brightnessSlider")};
        ASSERT_TRUE(sliders[0] && sliders[1] && sliders[0] != sliders[1]);
        // The found ramps peak at 61000 of 65535: 93 %; each Page Down takes 10 % off.
        int expected = 93;
        // Moves the second window's slider first, then the first one's: 93 goes to 83 and then 73,
        // with peaks near 54394 and 47841. Both sliders must agree after each step, so neither
        // window works from a stale value.
        for (int moved : {1, 0}) {
            SCOPED_TRACE(moved);
            QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
            QCoreApplication::sendEvent(sliders[moved], &pageDown);
            expected -= 10;
            EXPECT_EQ(sliders[0]->value(), expected);
            EXPECT_EQ(sliders[1]->value(), expected);
            for (int peak : peaks())
                EXPECT_NEAR(peak, expected / 100.0 * 65535.0, 1.0);
        }
        for (const auto& window : windows)
            window->close();
        // Read straight after the second close, so the ramps have to be back by the time close
        // returns.
        for (int peak : peaks())
            EXPECT_EQ(peak, 61000) << "closing both puts back what was found";
    };
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<int()> count;
        // Extra check run while both windows are open; empty for tools that need none.
        std::function<void()> use;
    };
    const Case cases[] = {
        {"webcam", &ToolLauncher::OpenWebcam, [] { return int(Windows<WebcamWindow>().size()); }, {}},
        {"magnifier",
         &ToolLauncher::OpenMagnifier,
         [] { return int(Windows<magnifier::MagnifierForm>().size()); },
         {}},
        {"brightness", &ToolLauncher::OpenBrightnessWindow,
         [] { return int(Windows<platform::tools::LumivaneForm>().size()); }, useBrightness},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fatal, because a window left from before would make the count of 2 below meaningless.
        ASSERT_EQ(c.count(), 0);
        c.open();
        c.open();
        EXPECT_EQ(c.count(), 2);
        if (c.use)
            c.use();
    }
    // The loop does not close the webcam windows, so both still hold a capture here although there
    // is just one camera.
    EXPECT_TRUE(WaitUntil([&] { return cameras.counts->open == 2; }))
        << "each webcam window holds its own capture";
    setFound();
}
