// The delayed-capture countdown on a real X server with a window manager: where it shows, how it
// ends, and that a screenshot taken as soon as it has ended no longer contains it.
#include "capture/tools/DelayCountdownForm.h"
#include "platform/tools/CountdownViewModel.h"
#include "platform/x11/ScreenCapture.h"
#include "platform/x11/WindowVisibility.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PixelCount.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"
#include "tests/support/Xdotool.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using capture::DelayCountdownForm;
using platform::forms::DialogResult;
using platform::x11::ScreenCapture;
using platform::x11::WindowVisibility;
using testing_support::WaitUntil;

using namespace testing_support::xdotool;

namespace {

const QRgb Marker = qRgb(255, 0, 255);

// The countdown painted in a colour nothing else on the test screen has (a palette, not a style
// sheet, which would hide the window's position from Qt).
void Mark(QWidget& form) {
    QPalette palette = form.palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, QColor(Marker));
    form.setPalette(palette);
    form.setAutoFillBackground(true);
}

int MarkedPixels(const QImage& image) {
    return testing_support::PixelsOf(image, Marker);
}


TEST(DelayCountdownX11, ElapsedClosesWithOkAndIsGoneFromTheNextScreenshot) {
    DelayCountdownForm form;
    Mark(form);
    form.ViewModel().SetSeconds(1);
    const QRect place(DelayCountdownForm::BottomRightLocation(form.size()), form.size());
    // What lies behind the countdown, once no window of an earlier test covers that place.
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !testing_support::X11TestClient().AnyWindowCovers(place);
    })) << "a window covers the countdown's place before the test";
    const QImage before = ScreenCapture::CaptureRectangle(place);
    ASSERT_EQ(MarkedPixels(before), 0) << "the test screen already shows the marker colour";

    int markedWhileShown = 0;
    QRect shownAt;
    testing_support::WhenModalShown([&](QWidget*) {
        WaitUntil([&] {
            markedWhileShown = MarkedPixels(ScreenCapture::CaptureRectangle(place));
            return markedWhileShown > place.width() * place.height() / 2 || !form.isVisible();
        });
        // Where the server shows the window: Qt's own idea of a frameless tool window's place
        // can lag behind it.
        shownAt = testing_support::X11TestClient().ScreenRect(std::uint32_t(form.winId()));
    });
    EXPECT_EQ(form.ShowDialog(), DialogResult::OK);
    const QImage after = ScreenCapture::CaptureRectangle(place);

    EXPECT_GT(markedWhileShown, place.width() * place.height() / 2)
        << "the countdown never showed where expected";
    EXPECT_EQ(shownAt, place) << "moved by the window manager";
    EXPECT_EQ(MarkedPixels(after), 0) << "the countdown is in the screenshot taken after it";
    EXPECT_EQ(after, before);
    EXPECT_FALSE(WindowVisibility::IsOnScreen(&form));
}

TEST(DelayCountdownX11, ClosedEarlyByTheUserEndsWithCancel) {
    struct Case {
        const char* name;
        std::function<void(DelayCountdownForm&)> close;
    };
    testing_support::X11TestClient server;
    const Case cases[] = {
        {"Cancel button",
         [&](DelayCountdownForm& f) {
             auto* button = f.findChild<QPushButton*>(QStringLiteral("cancelButton"));
             Click(server.ScreenPoint(*button, button->rect().center()));
         }},
        {"Escape after clicking the countdown",
         [&](DelayCountdownForm& f) {
             auto* label = f.findChild<QLabel*>(QStringLiteral("nameLabel"));
             Click(server.ScreenPoint(*label, label->rect().center()));
             EXPECT_TRUE(WaitUntil([&] { return f.isActiveWindow(); })) << "a click did not focus it";
             Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DelayCountdownForm form;
        form.ViewModel().SetSeconds(30);
        testing_support::WhenModalShown([&](QWidget*) {
            // Clicks are aimed where the server shows the window: wait until the window manager
            // has put it in its place, so a window still on its way is not missed.
            const QRect place(DelayCountdownForm::BottomRightLocation(form.size()), form.size());
            if (WaitUntil([&] {
                    return form.ViewModel().IsRunning() && form.windowHandle()->isExposed() &&
                           server.ScreenRect(std::uint32_t(form.winId())) == place;
                }))
                c.close(form);
            else
                form.SetDialogResult(DialogResult::OK); // make the failure visible, not a hang
        });
        EXPECT_EQ(form.ShowDialog(), DialogResult::Cancel);
        EXPECT_FALSE(form.ViewModel().IsRunning());
    }
}

} // namespace
