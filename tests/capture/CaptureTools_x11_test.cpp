// The capture entry points on a real X server with a window manager, driven as a user would
// (xdotool): what each returns, what its screenshot holds, and the owner window's way out and
// back.
#include "capture/tools/CaptureTools.h"

#include "capture/editor/ScreenClipForm.h"
#include "capture/toolbar/DrawToolbar.h"
#include "capture/toolbar/ToolStrip.h"
#include "capture/tools/DelayCountdownForm.h"
#include "platform/tools/CountdownViewModel.h"
#include "platform/x11/ScreenCapture.h"
#include "tests/support/StepScript.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"
#include "tests/support/Xdotool.h"
#include "tests/support/PixelCount.h"
#include "OwnerTestWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

using capture::CaptureTools;
using capture::DelayCountdownForm;
using capture::ScreenClipForm;
using platform::x11::ScreenCapture;
using testing_support::StepScript;
using testing_support::WaitUntil;
using testing_support::X11TestClient;

using namespace testing_support::xdotool;

using capture::testing::OwnerColour;
using capture::testing::OwnerWindow;
using testing_support::PixelsOf;

namespace {

// qRgb sets alpha to 255, so the value is 0xffff0000. Comparisons against it either need an opaque
// pixel or mask both sides with 0xffffff to look at the colour alone.
const QRgb Red = qRgb(255, 0, 0);
const QRect RedWindow(100, 100, 200, 150);

// The item's bounds are in the strip's own coordinates, so they are mapped to the screen for the
// real click. A failed ASSERT leaves just this helper: the calling step goes on, and its
// EndIfStillOpen then closes the editor.
void ClickToolbarItem(ScreenClipForm& editor, const char* name) {
    capture::ToolStrip& strip = editor.Toolbar()->Strip();
    const QRect bounds = strip.ItemBounds(strip.Item(QString::fromLatin1(name)));
    ASSERT_FALSE(bounds.isEmpty()) << name << " is not shown on the toolbar";
    Click(strip.mapToGlobal(bounds.center()));
}

// The editor running modally, on screen and holding the keyboard; null until then.
ScreenClipForm* ActiveEditor() {
    // qobject_cast turns both a missing modal widget and one of another class, such as the
    // countdown, into null. Being active matters because some steps send a bare Escape key, which
    // goes to whichever window has the focus.
    auto* editor = qobject_cast<ScreenClipForm*>(QApplication::activeModalWidget());
    return editor && editor->isVisible() && editor->isActiveWindow() ? editor : nullptr;
}

// Closes a run the script could not finish, so that a failure shows as one and not as a hang.
void EndIfStillOpen(ScreenClipForm& editor) {
    // Input from xdotool arrives asynchronously, so the close gets up to 3 seconds. After that the
    // failure is recorded and the editor is cancelled, which lets the modal call under test
    // return.
    if (!WaitUntil([&] { return !editor.isVisible(); }, 3000)) {
        ADD_FAILURE() << "the editor stayed open";
        editor.CancelAndClose();
    }
}


class CaptureToolsX11 : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body but still run TearDown.
        ASSERT_TRUE(client.Ok());
        MoveTo({5, 5});
    }
    void TearDown() override {
        // The id is still 0 in tests that open no red window, and also when setup failed early.
        if (red)
            client.DestroyWindow(red);
        client.Sync();
    }
    // A foreign window the screenshot must show, managed so that the editor goes over it.
    void ShowRedWindow() {
        red = client.CreateTopLevel(RedWindow);
        // The server takes a plain pixel value, 0x00ff0000 here, so the alpha byte is masked off.
        // The background is set before mapping so that the server itself paints the window red,
        // with no drawing code in the test.
        const std::uint32_t pixel = Red & 0xffffff;
        xcb_change_window_attributes(client.Connection(), red, XCB_CW_BACK_PIXEL, &pixel);
        client.Map(red);
        ASSERT_TRUE(client.WaitManaged({red}));
        // A width and height of 0 mean up to the window's far edges, so this repaints the whole
        // background.
        xcb_clear_area(client.Connection(), 0, red, 0, 0, 0, 0);
        client.Sync();
        // Being managed does not mean being painted. The capture starts at the window's corner, so
        // pixel (5, 5) is screen point (105, 105), and the wait ends once red is really what the
        // screen shows there.
        ASSERT_TRUE(WaitUntil([] { return ScreenCapture::CaptureRectangle(RedWindow).pixel(5, 5) == Red; }));
    }

    X11TestClient client;
    std::uint32_t red = 0;
};

TEST_F(CaptureToolsX11, DelayedScreenClipOpensTheEditorOverTheDesktopWithoutTheCountdown) {
    ShowRedWindow();
    QRect place;
    {
        // The probe is built just for its size, which fixes the corner the countdown will occupy.
        // It is not shown, and its scope ends before the real countdown starts.
        const DelayCountdownForm probe;
        place = QRect(DelayCountdownForm::BottomRightLocation(probe.size()), probe.size());
    }
    // Taken before any countdown exists, this is the reference for both runs: a difference means
    // the countdown is on screen, and equality in the editor's screenshot means it was gone in
    // time.
    const QImage behind = ScreenCapture::CaptureRectangle(place);
    // A short delay for the checks, and the shortest the user can choose.
    for (const double seconds : {1.5, 5.0}) {
        SCOPED_TRACE(seconds);
        bool countdownShown = false;
        bool screenshotClean = false;
        StepScript script({
            {[&] {
                 // An open editor satisfies this step too. If the countdown never appears, the
                 // step still fires, records countdownShown as false and lets the next step close
                 // the editor.
                 return ActiveEditor() ||
                        (qobject_cast<DelayCountdownForm*>(QApplication::activeModalWidget()) &&
                         ScreenCapture::CaptureRectangle(place) != behind);
             },
             [&] { countdownShown = !ActiveEditor(); }},
            {[] { return ActiveEditor() != nullptr; },
             [&] {
                 ScreenClipForm& editor = *ActiveEditor();
                 // screenOrigin is the screen position of the screenshot's pixel (0, 0), so
                 // subtracting it turns a screen rectangle into an image rectangle. With an origin
                 // of (-100, 0), screen x 50 is image x 150.
                 screenshotClean = editor.screenImage.copy(place.translated(-editor.screenOrigin)) == behind;
                 // The drag ends at (300, 250), one past the last pixel in each direction.
                 // QRect::bottomRight() would give (299, 249) instead. The result is later
                 // expected to be exactly 200 by 150.
                 Drag(RedWindow.topLeft(),
                      RedWindow.topLeft() + QPoint(RedWindow.width(), RedWindow.height()));
                 DoubleClick(RedWindow.center());
                 EndIfStillOpen(editor);
             }},
        });
        // The call blocks until the editor closes, so the script's steps run inside its event loop
        // and the flags are final once it returns.
        const QImage result = CaptureTools::DelayedScreenClip(seconds, nullptr);
        EXPECT_EQ(script.done(), 2u);
        EXPECT_TRUE(countdownShown) << "the countdown never showed in its corner";
        EXPECT_TRUE(screenshotClean) << "the countdown is in the editor's screenshot";
        ASSERT_EQ(result.size(), RedWindow.size());
        // All 200 * 150 = 30000 pixels must be red, so a selection shifted by a single pixel fails
        // even though its size is right.
        EXPECT_EQ(PixelsOf(result, Red), RedWindow.width() * RedWindow.height());
    }
}

TEST_F(CaptureToolsX11, DelayedScreenClipClosedEarlyReturnsNullAndOpensNoEditor) {
    bool editorSeen = false;
    // Watches for an editor through the whole run, and ends one so that the run ends.
    QTimer watch;
    // topLevelWidgets also lists hidden windows, so an editor that is merely constructed already
    // counts as seen. Closing is needed just for a visible one, which would otherwise keep the
    // call from returning.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<ScreenClipForm*>(w)) {
                editorSeen = true;
                if (editor->isVisible())
                    editor->CancelAndClose();
            }
    });
    watch.start(10);
    StepScript script({
        {[&] {
             // A click is aimed at a screen position, so the step waits until the countdown runs,
             // is exposed and, according to the server, sits at its final place. Clicking while
             // the window manager is still placing it could miss the button.
             auto* countdown = qobject_cast<DelayCountdownForm*>(QApplication::activeModalWidget());
             return countdown && countdown->ViewModel().IsRunning() &&
                    countdown->windowHandle()->isExposed() &&
                    client.ScreenRect(std::uint32_t(countdown->winId())) ==
                        QRect(DelayCountdownForm::BottomRightLocation(countdown->size()), countdown->size());
         },
         [&] {
             auto* button =
                 QApplication::activeModalWidget()->findChild<QPushButton*>(QStringLiteral("cancelButton"));
             ASSERT_NE(button, nullptr);
             Click(client.ScreenPoint(*button, button->rect().center()));
         }},
    });
    // Thirty seconds leave the script ample time to find and click the button before the countdown
    // would end by itself.
    EXPECT_TRUE(CaptureTools::DelayedScreenClip(30, nullptr).isNull());
    EXPECT_EQ(script.done(), 1u);
    EXPECT_FALSE(editorSeen);
}

TEST_F(CaptureToolsX11, FullScreenClipAcceptReturnsTheDesktopAndExitReturnsNull) {
    ShowRedWindow();
    const QRect desktop = ScreenCapture::GetVirtualScreenBounds();
    struct Case {
        const char* name;
        std::function<void(ScreenClipForm&)> end;
        bool accepted;
    };
    const Case cases[] = {
        {"double click inside", [](ScreenClipForm&) { DoubleClick(RedWindow.center()); }, true},
        {"the toolbar's Close", [](ScreenClipForm& e) { ClickToolbarItem(e, "closeButton"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepScript script({{[] { return ActiveEditor() != nullptr; },
                            [&] {
                                ScreenClipForm& editor = *ActiveEditor();
                                // The whole client area is selected from the start, which is why
                                // the accepting case can double click without dragging a selection
                                // first.
                                EXPECT_EQ(editor.SelectionRectangle(), editor.ClientBounds());
                                c.end(editor);
                                EndIfStillOpen(editor);
                            }}});
        const QImage result = CaptureTools::FullScreenClip(nullptr);
        EXPECT_EQ(script.done(), 1u);
        // A cancelled run returns a null image, which has no pixels to read, so the size and
        // colour checks are for the accepted run.
        if (!c.accepted) {
            EXPECT_TRUE(result.isNull());
            continue;
        }
        ASSERT_EQ(result.size(), desktop.size());
        // Result pixel (0, 0) is the desktop's top left, which need not be (0, 0) on the screen,
        // so the window's centre is shifted by it.
        EXPECT_EQ(result.pixel(RedWindow.center() - desktop.topLeft()) & 0xffffff, Red & 0xffffff);
    }
}

TEST_F(CaptureToolsX11, EditImageIsTrueAfterCopyAndFalseAfterEscape) {
    const QRect at(400, 300, 200, 150);
    QImage green(at.size(), QImage::Format_RGB32);
    green.fill(qRgb(0, 200, 0));
    // Emptied first so that an image left from earlier cannot pass for the copy checked at the
    // end.
    QGuiApplication::clipboard()->clear();
    struct Case {
        const char* name;
        std::function<void(ScreenClipForm&)> end;
        bool accepted;
    };
    const Case cases[] = {
        {"Copy from the output menu",
         [](ScreenClipForm& e) {
             ClickToolbarItem(e, "outputDropDownButton");
             QMenu* menu = e.Toolbar()->OutputMenu();
             // The menu's action geometry is meaningful once the menu has been laid out and shown,
             // so the click position is computed after this wait.
             ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }));
             QAction* copy = e.Toolbar()->CopyToolStripMenuItem();
             Click(menu->mapToGlobal(menu->actionGeometry(copy).center()));
         },
         true},
        {"Escape", [](ScreenClipForm&) { Key(QStringLiteral("Escape")); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StepScript script({{[] { return ActiveEditor() != nullptr; },
                            [&] {
                                ScreenClipForm& editor = *ActiveEditor();
                                // EditImage takes the image's place in screen coordinates, while
                                // the selection is in the editor's own, hence the shift by the
                                // origin.
                                EXPECT_EQ(editor.SelectionRectangle(), at.translated(-editor.screenOrigin));
                                c.end(editor);
                                EndIfStillOpen(editor);
                            }}});
        EXPECT_EQ(CaptureTools::EditImage(green, at), c.accepted);
        EXPECT_EQ(script.done(), 1u);
    }
    // Read after both runs, so this also shows that the run ended with Escape left the earlier
    // copy in place.
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_EQ(copied.size(), at.size()) << "the copy did not reach the clipboard";
    EXPECT_EQ(copied.pixel(10, 10) & 0xffffff, qRgb(0, 200, 0) & 0xffffff);
}


TEST_F(CaptureToolsX11, OwnerIsOutOfTheScreenshotAndComesBackInFrontActiveAndAsItWas) {
    struct Case {
        const char* name;
        std::function<QImage(QWidget*)> call;
        bool maximised;
    };
    const Case cases[] = {
        {"FullScreenClip", CaptureTools::FullScreenClip, false},
        {"Whiteboard, maximised owner", CaptureTools::Whiteboard, true},
        {"ScreenClip, maximised owner", CaptureTools::ScreenClip, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OwnerWindow owner;
        owner.setGeometry(600, 300, 320, 200);
        if (c.maximised)
            owner.showMaximized();
        else
            owner.show();
        // The window manager applies mapping and maximising asynchronously. The geometry read next
        // is the reference for the way back, so it must not be taken halfway.
        ASSERT_TRUE(WaitUntil([&] { return owner.Shows() && owner.isMaximized() == c.maximised; }));
        const QRect frame = owner.frameGeometry();
        const QRect inside = owner.OnScreen();

        // A count cannot be negative, so if the script never runs, the check for 0 fails instead
        // of passing by accident.
        int ownerPixelsInScreenshot = -1;
        StepScript script({{[] { return ActiveEditor() != nullptr; },
                            [&] {
                                ScreenClipForm& editor = *ActiveEditor();
                                ownerPixelsInScreenshot =
                                    PixelsOf(editor.screenImage.copy(inside.translated(-editor.screenOrigin)),
                                             OwnerColour.rgb());
                                // Cancelling gives a null image in each case, so the checks after
                                // it concern the owner's return and not a result.
                                Key(QStringLiteral("Escape"));
                                EndIfStillOpen(editor);
                            }}});
        EXPECT_TRUE(c.call(&owner).isNull());
        EXPECT_EQ(script.done(), 1u);
        EXPECT_EQ(ownerPixelsInScreenshot, 0) << "the owner is in the editor's screenshot";
        EXPECT_TRUE(WaitUntil([&] { return owner.Shows(); })) << "the owner is not back in front";
        // The server's focus and Qt's idea of the active window are updated separately, and both
        // have to agree on the owner. Its return is asynchronous as well, so it is waited for.
        EXPECT_TRUE(WaitUntil([&] {
            return client.FocusedWindow() == owner.winId() && QApplication::activeWindow() == &owner;
        })) << "the owner is not active";
        EXPECT_EQ(owner.isMaximized(), c.maximised);
        EXPECT_TRUE(WaitUntil([&] { return owner.frameGeometry() == frame; }));
    }
}

} // namespace
