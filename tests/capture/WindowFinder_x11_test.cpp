// The window finder and its on-screen mark over foreign windows: a top-level window (red)
// holding a child (blue), made by a second connection, driven by real pointer input (xdotool).
#include "NestedWindowsX11Test.h"

#include "capture/finder/WindowFinderForm.h"
#include "capture/finder/WindowHighlighter.h"
#include "capture/native/Win32.h"
#include "capture/tools/CaptureTools.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"
#include "tests/support/Xdotool.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

using namespace capture;
using platform::forms::DialogResult;
using testing_support::WaitUntil;
using namespace testing_support::xdotool;

namespace {

// The top byte is the opaque alpha. It has to be there because these are compared with whole
// screen pixels by ==.
constexpr QRgb kRed = 0xffff0000, kBlue = 0xff0000ff;

// c with the mark's green laid over it at alpha 50, as a painter blends it.
QRgb Tinted(QRgb c) {
    // Adding 127 before the division rounds to the nearest value. Red under the green gives 255 *
    // 205 / 255 = 205 for red and 128 * 50 / 255 = 25 for green, so Tinted(kRed) is (205, 25, 0).
    const auto mix = [](int under, int over) { return (under * (255 - 50) + over * 50 + 127) / 255; };
    return qRgb(mix(qRed(c), 0), mix(qGreen(c), 128), mix(qBlue(c), 0));
}

// Two steps of difference in each channel are allowed for rounding in the blend. Alpha is not
// compared.
bool Near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

// Both windows have a background colour, so the X server itself repaints what a mark uncovers and
// a test can wait for the plain colours to come back. The windows, their handles and their
// rectangles come from the base class. Marks are kept by WindowHighlighter through static calls,
// outside any form, which is why they are cleared between tests.
class WindowFinderX11 : public capture::testing::NestedWindowsX11Test {
protected:
    void SetUp() override {
        MakeWindows([this](xcb_window_t w, QSize) { Colour(w, 0xff0000); },
                    [this](xcb_window_t w, QSize) { Colour(w, 0x0000ff); });
        // A fatal assertion inside MakeWindows returns only from that function, so SetUp has to
        // look for the failure itself before it uses the windows.
        if (HasFatalFailure())
            return;
        const char name[] = "Blue child";
        // The 8 is the size of one item in bits. The length leaves out the terminating zero, so
        // the title is the ten characters the tests expect in the caption box.
        xcb_change_property(windows.Connection(), XCB_PROP_MODE_REPLACE, child, XCB_ATOM_WM_NAME,
                            XCB_ATOM_STRING, 8, sizeof name - 1, name);
        windows.Sync();
        // The drawing requests take effect some time after they are sent. Tests compare exact
        // pixels, so none may start before both colours are on the screen.
        ASSERT_TRUE(WaitUntil(
            [&] { return Pixel(kTop.topLeft() + QPoint(5, 5)) == kRed && Pixel(kChild.center()) == kBlue; }));
        MoveTo({20, 20});
    }
    void TearDown() override {
        // Takes away a mark that a test left on the screen, so the next one starts with unmarked
        // windows.
        WindowHighlighter::RefreshAll();
        NestedWindowsX11Test::TearDown();
    }
    void Colour(xcb_window_t w, std::uint32_t pixel) {
        // A new background colour changes nothing on the screen by itself; the clear below paints
        // it. A width and height of 0 there mean the rest of the window, here all of it.
        xcb_change_window_attributes(windows.Connection(), w, XCB_CW_BACK_PIXEL, &pixel);
        xcb_clear_area(windows.Connection(), 0, w, 0, 0, 0, 0);
    }
    QRgb Pixel(QPoint p) const { return windows.RootPixel(p); }

    // The child's frame as the screen shows it: the pixels a 3-pixel pen covers are red, the
    // others blue.
    bool ChildFramed() const {
        // The left stroke is centred on column 0 and loses its outer third at the child's edge,
        // while the right one is centred on column w - 3. For a child 100 wide, columns 0, 1 and
        // 96 to 98 are red, and 2, 95 and 99 are blue. The blue centre tells a frame from a filled
        // rectangle.
        const QPoint o = kChild.topLeft();
        const int w = kChild.width(), h = kChild.height();
        return Pixel(o + QPoint(0, h / 2)) == kRed && Pixel(o + QPoint(1, h / 2)) == kRed &&
               Pixel(o + QPoint(2, h / 2)) == kBlue && Pixel(o + QPoint(w - 5, h / 2)) == kBlue &&
               Pixel(o + QPoint(w - 4, h / 2)) == kRed && Pixel(o + QPoint(w - 2, h / 2)) == kRed &&
               Pixel(o + QPoint(w - 1, h / 2)) == kBlue && Pixel(o + QPoint(w / 2, 1)) == kRed &&
               Pixel(o + QPoint(w / 2, h - 2)) == kRed && Pixel(kChild.center()) == kBlue;
    }
    // The second point lies in the child: the mark over the top-level window has to cover its
    // children as well.
    bool TopTinted() const {
        return Near(Pixel(kTop.topLeft() + QPoint(5, 5)), Tinted(kRed)) &&
               Near(Pixel(kChild.center()), Tinted(kBlue));
    }
    // One point lies under the green of a marked top-level window, the other under the red frame
    // of a marked child, so either mark still showing makes this false.
    bool Unmarked() const {
        return Pixel(kTop.topLeft() + QPoint(5, 5)) == kRed && Pixel(kChild.topLeft()) == kBlue;
    }

    // The script starts once the form is active, since key presses go to the active window. A
    // script that ends with the dialog still open gets Cancel from the last function, so a Cancel
    // result alone does not show that the user's action closed it. Tests of that also wait for the
    // form to disappear.
    DialogResult Run(WindowFinderForm& form, const std::function<void()>& script) {
        return testing_support::RunModalScript(
            form, [&] { return form.isActiveWindow(); }, script,
            [&] { form.SetDialogResult(DialogResult::Cancel); });
    }
    // Presses on the finder icon and drags it onto the child's middle.
    static void DragFinderOntoChild(const WindowFinderForm& form) {
        // The button is still down when this returns. The caller has to send the mouseup, even if
        // the form is gone by then.
        MoveTo(FinderIcon(form));
        Button("mousedown");
        EXPECT_TRUE(WaitUntil([&] { return form.IsSearching(); }))
            << "the press on the finder starts a search";
        // Stopping four pixels short first gives the search a movement within the child as well as
        // the arrival at its centre.
        MoveTo(kChild.center() + QPoint(4, 4));
        MoveTo(kChild.center());
    }
    // Given in screen coordinates, because xdotool moves the real pointer and knows nothing of
    // widgets.
    static QPoint FinderIcon(const WindowFinderForm& form) {
        return form.FinderPictureBox()->mapToGlobal(form.FinderPictureBox()->rect().center());
    }
};

} // namespace

TEST_F(WindowFinderX11, MarksAreOurOwnWindowsOverTheTargetAndGoAgain) {
    // No dialog takes part here; the marks are put up and taken down directly.
    WindowHighlighter::Highlight(child);
    EXPECT_TRUE(WaitUntil([&] { return ChildFramed(); })) << "a red frame inside the child";
    EXPECT_EQ(WindowHighlighter::MarkRectangle(), kChild);
    // This point is on the red frame, where the mark's own window is in front. If the lookup
    // returned that window, a search would select its own mark.
    EXPECT_EQ(Win32::WindowFromPoint(kChild.topLeft() + QPoint(1, 1)), child) << "the mark is looked through";

    WindowHighlighter::Refresh(top);
    EXPECT_TRUE(WindowHighlighter::IsMarkShown()) << "the mark over another window stays";
    WindowHighlighter::Refresh(child);
    EXPECT_FALSE(WindowHighlighter::IsMarkShown());
    EXPECT_TRUE(WaitUntil([&] { return Unmarked(); })) << "the child shows as it is";

    WindowHighlighter::Highlight(top);
    EXPECT_TRUE(WaitUntil([&] { return TopTinted(); })) << "the inside of the top-level window tinted green";
    // A second layer would take the red channel from 205 down to 165, far outside the tolerance of
    // Near, so the check after this call would notice it.
    WindowHighlighter::Highlight(top);
    EXPECT_TRUE(TopTinted()) << "marked once: no second layer of green";

    // Erased and marked again, the same window gets its mark back.
    WindowHighlighter::Refresh(top);
    EXPECT_TRUE(WaitUntil([&] { return Unmarked(); }));
    WindowHighlighter::Highlight(top);
    EXPECT_TRUE(WaitUntil([&] { return TopTinted(); }));
    WindowHighlighter::RefreshAll();
    EXPECT_TRUE(WaitUntil([&] { return Unmarked(); }));
}

TEST_F(WindowFinderX11, DraggingTheFinderMarksDescribesAndCapturesTheWindow) {
    // Grabbed before the dialog exists and before anything is marked, so it shows what a capture
    // has to return: the window with its child and nothing on top.
    const QImage expected = windows.GrabRoot(kTop);
    WindowFinderForm form;
    QImage signalled;
    QObject::connect(&form, &WindowFinderForm::ImageCaptured, &form,
                     [&](const QImage& image, bool autoSize, int mode) {
                         signalled = image;
                         EXPECT_FALSE(autoSize);
                         EXPECT_EQ(mode, WindowFinderForm::kCenterImage);
                     });
    const DialogResult result = Run(form, [&] {
        // Nothing has been selected yet, so there is nothing to capture.
        EXPECT_FALSE(form.CaptureButton()->isEnabled());
        DragFinderOntoChild(form);
        EXPECT_TRUE(WaitUntil([&] { return ChildFramed(); }));
        EXPECT_EQ(form.SelectedWindow(), child);
        EXPECT_EQ(form.CaptionTextBox()->text(), QStringLiteral("Blue child"));
        // Right and bottom are one past the last pixel, so they are worked out from the size.
        // QRect::right() and bottom() would each be one less.
        Win32::RECT r{kChild.left(), kChild.top(), kChild.left() + kChild.width(),
                      kChild.top() + kChild.height()};
        EXPECT_EQ(form.RectangleTextBox()->text(), WindowFinderForm::RectangleText(r));

        // Still in the same drag: this point is in the top-level window but outside the child, so
        // the selection has to move from child to parent.
        MoveTo(kTop.topLeft() + QPoint(30, 30));
        EXPECT_TRUE(WaitUntil([&] { return TopTinted(); })) << "the child's mark went, the window's came";
        // This pixel was red under the child's frame. Only if the frame went before the green came
        // is it exactly tinted blue, (0, 25, 205).
        EXPECT_EQ(Pixel(kChild.topLeft()), Tinted(kBlue));
        Button("mouseup");
        EXPECT_FALSE(form.IsSearching());
        // The mark has to be off the screen before the capture, or it would be part of the
        // picture.
        EXPECT_TRUE(WaitUntil([&] { return Unmarked(); })) << "the release erases the mark";
        EXPECT_TRUE(form.CaptureButton()->isEnabled());
        // The release ends the search but keeps the last window selected, and that is the one the
        // button captures.
        EXPECT_EQ(form.SelectedWindow(), top);
        Click(form.CaptureButton()->mapToGlobal(form.CaptureButton()->rect().center()));
    });
    EXPECT_EQ(result, DialogResult::OK);
    // Both images are brought to the format of the grabbed one first, because QImage's comparison
    // also depends on the format.
    EXPECT_EQ(form.CapturedImage.convertToFormat(QImage::Format_RGB32), expected);
    EXPECT_EQ(signalled.convertToFormat(QImage::Format_RGB32), expected);
}

TEST_F(WindowFinderX11, DraggingOntoTheBareDesktopEmptiesTheBoxesAndDisablesCapture) {
    // Near the bottom left corner of the screen. The assertion below makes sure that no window
    // lies there, as the rest of the test depends on it.
    const QPoint desktop(5, windows.RootRect().height() - 5);
    ASSERT_EQ(Win32::WindowFromPoint(desktop), 0u) << "no window at the desktop point";
    WindowFinderForm form;
    const DialogResult result = Run(form, [&] {
        // A window is selected first, so that the boxes and the button have something to lose when
        // the pointer reaches the desktop.
        DragFinderOntoChild(form);
        EXPECT_TRUE(WaitUntil([&] { return ChildFramed(); }));
        EXPECT_EQ(form.CaptionTextBox()->text(), QStringLiteral("Blue child"));
        EXPECT_FALSE(form.RectangleTextBox()->text().isEmpty());
        EXPECT_TRUE(form.CaptureButton()->isEnabled());

        MoveTo(desktop);
        // The selection changes when the form handles the movement, so it is waited for. The boxes
        // and the button are read only after that.
        EXPECT_TRUE(WaitUntil([&] { return form.SelectedWindow() == 0; })) << "the desktop selects nothing";
        EXPECT_TRUE(form.CaptionTextBox()->text().isEmpty()) << qPrintable(form.CaptionTextBox()->text());
        EXPECT_TRUE(form.RectangleTextBox()->text().isEmpty()) << qPrintable(form.RectangleTextBox()->text());
        EXPECT_FALSE(form.CaptureButton()->isEnabled());
        EXPECT_TRUE(WaitUntil([&] { return Unmarked(); })) << "the child's mark went";

        // Let go over nothing: still nothing to capture.
        Button("mouseup");
        EXPECT_FALSE(form.IsSearching());
        EXPECT_FALSE(form.CaptureButton()->isEnabled());
        EXPECT_TRUE(form.CaptionTextBox()->text().isEmpty()) << qPrintable(form.CaptionTextBox()->text());
    });
    EXPECT_EQ(result, DialogResult::Cancel);
}

TEST_F(WindowFinderX11, EscapeDuringADragEndsTheSearchAndFreesThePointer) {
    WindowFinderForm form;
    const DialogResult result = Run(form, [&] {
        DragFinderOntoChild(form);
        EXPECT_TRUE(WaitUntil([&] { return ChildFramed(); }));
        Key(QStringLiteral("Escape"));
        // Waiting here, inside the script, shows that Escape closed the dialog; afterwards the
        // fallback in Run would close it anyway.
        EXPECT_TRUE(WaitUntil([&] { return !form.isVisible(); }));
    });
    // The drag left the real button down and closing the dialog does not lift it. Released here,
    // it cannot disturb the grab check below or the next test.
    Button("mouseup");
    EXPECT_EQ(result, DialogResult::Cancel);
    EXPECT_FALSE(form.IsSearching());
    EXPECT_TRUE(WaitUntil([&] { return Unmarked(); })) << "the mark is gone";
    // A grab by a second connection fails while another client holds the pointer. With the button
    // up, success means that the search has let go of its own grab.
    EXPECT_TRUE(WaitUntil([&] { return windows.CanGrabPointer(); }))
        << "another program can grab the pointer";
}

TEST_F(WindowFinderX11, AWindowGoneBeforeTheCaptureLeavesTheDialogOpen) {
    WindowFinderForm form;
    const DialogResult result = Run(form, [&] {
        DragFinderOntoChild(form);
        Button("mouseup");
        ASSERT_EQ(form.SelectedWindow(), child);
        windows.DestroyWindow(child);
        // Makes sure that the server has handled the destruction before the capture is tried.
        // Otherwise the window might still be there to be captured.
        windows.Sync();
        // click() runs the button's handler before it returns, so the outcome can be checked on
        // the next lines without waiting.
        form.CaptureButton()->click();
        EXPECT_TRUE(form.isVisible()) << "nothing was captured, so no OK";
        EXPECT_TRUE(form.CapturedImage.isNull());
    });
    // The result comes from the fallback in Run, as the failed capture left the dialog open.
    EXPECT_EQ(result, DialogResult::Cancel);
}

TEST_F(WindowFinderX11, CaptureWindowReturnsThePictureOfTheWindowPointedAt) {
    const QImage expected = windows.GrabRoot(kChild);
    // Has to be set up first: CaptureWindow makes its own dialog and returns only when that
    // closes, so the script reaches it through the modal widget it is handed.
    testing_support::WhenModalShown([&](QWidget* modal) {
        auto* form = qobject_cast<WindowFinderForm*>(modal);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return form->isActiveWindow(); }));
        DragFinderOntoChild(*form);
        Button("mouseup");
        // Return stands in for a click on the capture button, which the release has left enabled.
        Key(QStringLiteral("Return"));
    });
    EXPECT_EQ(CaptureTools::CaptureWindow(nullptr).convertToFormat(QImage::Format_RGB32), expected);
}

TEST_F(WindowFinderX11, DisposingTheDialogMidSearchEndsTheSearch) {
    // Shown without a modal loop and held by pointer, so that the test can destroy it at a moment
    // of its choosing.
    auto form = std::make_unique<WindowFinderForm>();
    form->show();
    ASSERT_TRUE(WaitUntil([&] { return form->isActiveWindow(); }));
    DragFinderOntoChild(*form);
    ASSERT_TRUE(WaitUntil([&] { return ChildFramed(); }));
    // The button is still down and the child still marked. Destroying the form has to erase the
    // mark, which is not kept in the form, and give the pointer back.
    form.reset();
    EXPECT_TRUE(WaitUntil([&] { return Unmarked(); })) << "the last mark is erased";
    Button("mouseup");
    EXPECT_TRUE(WaitUntil([&] { return windows.CanGrabPointer(); }));
}

TEST_F(WindowFinderX11, ReturnOnTheFocusedCancelButtonCancelsInsteadOfCapturing) {
    WindowFinderForm form;
    bool signalled = false;
    // The signal's arguments are left out; what matters is whether it is sent at all.
    QObject::connect(&form, &WindowFinderForm::ImageCaptured, &form, [&] { signalled = true; });
    const DialogResult result = Run(form, [&] {
        DragFinderOntoChild(form);
        Button("mouseup");
        // Capture has to be possible here, or a cancelled dialog would say nothing about which
        // button Return chose.
        ASSERT_TRUE(form.CaptureButton()->isEnabled());
        form.CancelButton()->setFocus();
        // The key goes to whichever widget has the focus, so it is sent only after the Cancel
        // button really has it.
        ASSERT_TRUE(WaitUntil([&] { return form.CancelButton()->hasFocus(); }));
        Key(QStringLiteral("Return"));
        EXPECT_TRUE(WaitUntil([&] { return !form.isVisible(); }));
    });
    EXPECT_EQ(result, DialogResult::Cancel);
    EXPECT_TRUE(form.CapturedImage.isNull());
    EXPECT_FALSE(signalled);
}

namespace {

constexpr QRgb kGrey = 0xff808080;

// Windows without a background, as most programs' windows are: the screen shows what they last
// drew, and a mark taken away leaves its pixels there until they draw again (these never do).
class WindowFinderStaleX11 : public capture::testing::NestedWindowsX11Test {
protected:
    void SetUp() override {
        MakeWindows([this](xcb_window_t w, QSize) { NoBackground(w); },
                    [this](xcb_window_t w, QSize) { NoBackground(w); });
        if (HasFatalFailure())
            return;
        windows.Sync();
        // The pictures are painted again on each try. With no background the server does not
        // restore one that was drawn too early, so painting once could leave the wait without an
        // end but its timeout.
        ASSERT_TRUE(WaitUntil([&] {
            Fill(top, kTop.size(), kRed);
            Fill(child, kChild.size(), kBlue);
            return Pixel(kTop.topLeft() + QPoint(5, 5)) == kRed && Pixel(kChild.topLeft()) == kBlue &&
                   Pixel(kChild.center()) == kBlue;
        }));
        MoveTo({20, 20});
    }
    void TearDown() override {
        WindowHighlighter::RefreshAll();
        // Only one of the tests makes this window; in the others the handle is still 0.
        if (big)
            windows.DestroyWindow(big);
        NestedWindowsX11Test::TearDown();
    }
    void NoBackground(xcb_window_t w) {
        // With no background the server leaves the old pixels standing when part of the window is
        // uncovered, instead of filling it.
        const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
        xcb_change_window_attributes(windows.Connection(), w, XCB_CW_BACK_PIXMAP, &none);
    }
    void Fill(xcb_window_t w, QSize size, QRgb colour) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        windows.Paint(w, image);
    }
    QRgb Pixel(QPoint p) const { return windows.RootPixel(p); }
    DialogResult Run(WindowFinderForm& form, const std::function<void()>& script) {
        return testing_support::RunModalScript(
            form, [&] { return form.isActiveWindow(); }, script,
            [&] { form.SetDialogResult(DialogResult::Cancel); });
    }
    static QPoint FinderIcon(const WindowFinderForm& form) {
        return form.FinderPictureBox()->mapToGlobal(form.FinderPictureBox()->rect().center());
    }

    // A third top-level window filling the screen, or 0 until a test creates it. Kept here so that
    // TearDown can destroy it.
    xcb_window_t big = 0;
};

} // namespace

TEST_F(WindowFinderStaleX11, TheGreenMarkShowsTheWindowWithoutTheMarkBeforeIt) {
    // The middle of the child's left edge, which the red frame covers.
    const QPoint frame = kChild.topLeft() + QPoint(0, kChild.height() / 2);
    WindowHighlighter::Highlight(child);
    ASSERT_TRUE(WaitUntil([&] { return Pixel(frame) == kRed; })) << "the child's red frame";
    // As the finder moves from the child onto its parent.
    WindowHighlighter::Refresh(child);
    // Nothing is waited for between the two calls. The child never redraws, so its red frame can
    // still be on the screen when the green mark is made.
    WindowHighlighter::Highlight(top);
    ASSERT_TRUE(WaitUntil([&] { return Near(Pixel(kTop.topLeft() + QPoint(5, 5)), Tinted(kRed)); }))
        << "the parent's green";
    // Blue under the green is (0, 25, 205). A frame picked up from the screen would give (205, 25,
    // 0) instead.
    EXPECT_TRUE(Near(Pixel(frame), Tinted(kBlue)))
        << "the child's frame is baked into the green: " << std::hex << Pixel(frame);
    EXPECT_TRUE(Near(Pixel(kChild.center()), Tinted(kBlue)));
}

TEST_F(WindowFinderStaleX11, TheMarkOfAWindowUnderTheDialogLeavesTheDialogShowingAsItIs) {
    big = windows.CreateTopLevel(windows.RootRect());
    NoBackground(big);
    windows.Map(big);
    ASSERT_TRUE(windows.WaitManaged({big}));
    ASSERT_TRUE(windows.Maximize(big));
    ASSERT_TRUE(WaitUntil([&] {
        // Read again on each try, because the window manager may still be resizing the window. A
        // picture of an earlier size would leave parts unpainted.
        const QRect inside = windows.ScreenRect(big);
        Fill(big, inside.size(), kGrey);
        return Pixel(inside.topLeft() + QPoint(30, 30)) == kGrey && Pixel(inside.center()) == kGrey;
    }));
    // Taken only after the wait, when the window has its final place and size.
    const QRect bigRect = windows.ScreenRect(big);
    const QPoint spot = bigRect.topLeft() + QPoint(30, 30);

    WindowFinderForm form;
    Run(form, [&] {
        // The mark has to reach beneath the whole dialog, or the comparison at the end would prove
        // nothing. The spot pointed at has to be clear of the dialog, so that the search finds the
        // window and not the form.
        ASSERT_TRUE(bigRect.contains(form.frameGeometry())) << "the window lies under the dialog";
        ASSERT_FALSE(form.frameGeometry().contains(spot));
        MoveTo(FinderIcon(form));
        Button("mousedown");
        ASSERT_TRUE(WaitUntil([&] { return form.IsSearching(); }));
        MoveTo(spot + QPoint(4, 4));
        MoveTo(spot);
        // The grey (128, 128, 128) turns into (103, 128, 103) under the green.
        ASSERT_TRUE(WaitUntil([&] { return Near(Pixel(spot), Tinted(kGrey)); })) << "the window is marked";
        EXPECT_EQ(form.SelectedWindow(), big);
        // The dialog shows itself, not a tinted picture of what it showed before the search.
        const QImage dialog = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Points near the dialog's left, right and bottom edges. The dialog's own rendering, made
        // by grab() without reading the screen, is compared with what the screen shows there.
        for (const QPoint p : {QPoint(4, 4), QPoint(form.width() - 6, 60), QPoint(10, form.height() - 6)}) {
            SCOPED_TRACE(::testing::Message() << p.x() << "," << p.y());
            EXPECT_TRUE(WaitUntil([&] { return Near(Pixel(windows.ScreenPoint(form, p)), dialog.pixel(p)); }))
                << std::hex << Pixel(windows.ScreenPoint(form, p)) << " for " << dialog.pixel(p);
        }
        Button("mouseup");
    });
}
