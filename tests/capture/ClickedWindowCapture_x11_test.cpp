// The region editor with CaptureWindowOnClick set, over foreign windows whose background is a
// pattern (the server itself repaints it whenever it is uncovered): a top-level window holding a
// child, made by a second connection, clicked with real input (xdotool).
#include "NestedWindowsX11Test.h"
#include "capture/editor/ClickedWindowCapture.h"
#include "capture/editor/ScreenClipForm.h"
#include "platform/x11/ScreenCapture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"
#include "tests/support/Xdotool.h"

#include <QRegion>
#include <QTimer>
#include <gtest/gtest.h>
#include <xcb/composite.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>

using namespace capture;
using platform::forms::DialogResult;
using testing_support::WaitUntil;
using namespace testing_support::xdotool;

namespace {

// Holds the two windows and reference images of them grabbed before an editor opens. Since the two
// patterns differ, a result shows which window its pixels came from.
class ClickedWindowCaptureX11 : public capture::testing::NestedWindowsX11Test {
protected:
    void SetUp() override {
        // Seed 0 leaves the base pattern as it is for the outer window, and seed 7 alters it for
        // the child.
        MakeWindows([this](xcb_window_t w, QSize size) { PatternBackground(w, size, 0); },
                    [this](xcb_window_t w, QSize size) { PatternBackground(w, size, 7); });
        // A failed ASSERT inside MakeWindows returns from that function alone, so setup has to
        // stop here by itself.
        if (HasFatalFailure())
            return;
        windows.Sync();
        // The desktop as the editor will freeze it.
        ASSERT_TRUE(WaitUntil([&] {
            // Grabs repeatedly until the child's area holds the child's pattern. The child's
            // screen rectangle is shifted by the outer window's corner to find it in the grab, and
            // the grab that matched stays in expectedTop.
            expectedTop = windows.GrabRoot(kTop);
            return expectedTop.copy(kChild.translated(-kTop.topLeft())) == Pattern(kChild.size(), 7);
        }));
        expectedChild = windows.GrabRoot(kChild);
        MoveTo({20, 20});
    }

    // Neighbouring pixels all differ; the seed tells two windows' patterns apart.
    static QImage Pattern(QSize size, int seed) {
        QImage image = testing_support::TestPattern(size);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, image.pixel(x, y) ^ std::uint32_t(seed * 0x10101));
        return image;
    }
    void PatternBackground(xcb_window_t w, QSize size, int seed) {
        xcb_connection_t* c = windows.Connection();
        const QImage image = Pattern(size, seed).convertToFormat(QImage::Format_RGB32);
        const xcb_pixmap_t pixmap = xcb_generate_id(c);
        // A background pixmap must have the window's depth, so 24 here has to match the windows
        // that MakeWindows creates. The RGB32 rows sent into it take four bytes a pixel.
        xcb_create_pixmap(c, 24, pixmap, windows.Root(), std::uint16_t(size.width()),
                          std::uint16_t(size.height()));
        const xcb_gcontext_t gc = xcb_generate_id(c);
        xcb_create_gc(c, gc, pixmap, 0, nullptr);
        // Row by row, so that no request grows past the server's limit.
        for (int y = 0; y < image.height(); ++y)
            xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, std::uint16_t(size.width()), 1, 0,
                          std::int16_t(y), 0, 24, std::uint32_t(image.bytesPerLine()),
                          image.constScanLine(y));
        xcb_change_window_attributes(c, w, XCB_CW_BACK_PIXMAP, &pixmap);
        // Setting a new background does not repaint what is already on screen; clearing the window
        // does.
        xcb_clear_area(c, 0, w, 0, 0, 0, 0);
        xcb_free_gc(c, gc);
        // The server keeps the pixmap alive for as long as a window uses it as background, so the
        // id can be given up at once.
        xcb_free_pixmap(c, pixmap);
        windows.Sync();
    }

    // Shows the editor modally and runs the script in its loop once the window tree is there.
    static DialogResult Run(ScreenClipForm& form, const std::function<void()>& script) {
        // Set before the form is shown, so a test that wants the field off has to clear it inside
        // its script.
        form.CaptureWindowOnClick = true;
        return testing_support::RunModalScript(
            form, [&] { return form.isActiveWindow() && !form.WindowNodes.empty(); }, script,
            [&] { form.CancelAndClose(); });
    }
    // With control held, the click takes the top-level window instead of the child under the
    // pointer. The key is pressed and released by separate commands, so leaving out the release
    // would keep it down for later input.
    static void ClickAt(QPoint p, bool control = false) {
        if (control)
            Xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
        // Arriving from 3 pixels away guarantees a real move to the point, even when the pointer
        // is already resting on it.
        MoveTo(p + QPoint(3, 3));
        MoveTo(p);
        Button("click");
        if (control)
            Xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")});
    }

    // Includes the child, since the grab takes what the screen shows inside the outer window's
    // rectangle.
    QImage expectedTop;
    QImage expectedChild;
};

} // namespace

TEST_F(ClickedWindowCaptureX11, AClickedChildAndAClickedTopLevelWindowGiveTheirPixels) {
    struct Case {
        const char* what;
        QPoint at;
        bool control;
        const QImage& expected;
    };
    // Both cases click the same point and differ just in the control key, so the key alone decides
    // which window is captured.
    const Case cases[] = {
        {"the child, grabbed from the screen", kChild.center(), false, expectedChild},
        {"the top-level window from the frozen desktop", kChild.center(), true, expectedTop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenClipForm form;
        EXPECT_EQ(Run(form, [&] { ClickAt(c.at, c.control); }), DialogResult::OK);
        EXPECT_FALSE(form.HasSelection()) << "the click captured, it did not select";
        EXPECT_EQ(form.Image().convertToFormat(QImage::Format_RGB32), c.expected);
    }
}

TEST_F(ClickedWindowCaptureX11, AWindowGoneSinceTheTreeWasBuiltIsTakenFromTheFrozenDesktop) {
    ScreenClipForm form;
    const DialogResult result = Run(form, [&] {
        MoveTo(kChild.center() + QPoint(3, 3));
        MoveTo(kChild.center());
        // The child goes after the pointer has reached it but before the click, and the Sync makes
        // the server handle that first. The screen then no longer shows the child's pattern, so a
        // fresh grab could not equal expectedChild.
        windows.DestroyWindow(child);
        windows.Sync();
        Button("click");
    });
    EXPECT_EQ(result, DialogResult::OK);
    EXPECT_EQ(form.Image().convertToFormat(QImage::Format_RGB32), expectedChild);
}

TEST_F(ClickedWindowCaptureX11, WithTheFieldOffAClickSelectsTheWindow) {
    ScreenClipForm form;
    Run(form, [&] {
        form.CaptureWindowOnClick = false;
        ClickAt(kChild.center());
        EXPECT_TRUE(form.HasSelection());
        EXPECT_EQ(form.SelectionRectangle(), kChild);
    });
}

TEST_F(ClickedWindowCaptureX11, AShapedTopLevelWindowGivesItsPixelsInsideItsShapeAndNothingOutside) {
    xcb_connection_t* c = windows.Connection();
    // The top-right corner left out and a hole near the bottom left (the window's own coordinates).
    const QRegion shape = QRegion(QRect(QPoint(0, 0), kTop.size())) - QRegion(380, 0, 120, 90) -
                          QRegion(40, 300, 60, 60);
    std::vector<xcb_rectangle_t> parts;
    // Iterating a QRegion yields rectangles that do not overlap. They are sent as unsorted, so the
    // request promises the server nothing about their order.
    for (const QRect& r : shape)
        parts.push_back({std::int16_t(r.x()), std::int16_t(r.y()), std::uint16_t(r.width()),
                         std::uint16_t(r.height())});
    xcb_shape_rectangles(c, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, top, 0, 0,
                         std::uint32_t(parts.size()), parts.data());
    windows.Sync();
    // The window manager carries the client's shape over to its frame, the window on the screen;
    // the desktop the editor freezes must show through the hole already.
    const xcb_window_t frame = windows.RootChildHolding(top);
    // The shape flag can be set before the area under the hole is redrawn, so the hole's pixels
    // must also differ from the unshaped grab. Each reply is allocated by xcb and belongs to the
    // caller; free accepts the null of a failed query.
    ASSERT_TRUE(WaitUntil([&] {
        auto* extents = xcb_shape_query_extents_reply(c, xcb_shape_query_extents(c, frame), nullptr);
        const bool shaped = extents && extents->bounding_shaped;
        std::free(extents);
        return shaped && windows.GrabRoot(QRect(kTop.topLeft() + QPoint(40, 300), QSize(60, 60))) !=
                             expectedTop.copy(40, 300, 60, 60);
    }));

    // This data is cached by the connection and must not be freed, unlike the replies.
    const xcb_query_extension_reply_t* composite = xcb_get_extension_data(c, &xcb_composite_id);
    const bool hasComposite = composite && composite->present;
    // A client has to negotiate the version before using other Composite requests. Just the
    // exchange matters, so its reply is dropped.
    if (hasComposite)
        std::free(xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr));
    struct Case {
        const char* what;
        bool redirected;
    };
    const Case cases[] = {
        {"from the frozen desktop", false},
        // A window on top of it hides part of it on the screen: only its own pixmap has all of it.
        {"from its own pixmap", true},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        if (row.redirected && !hasComposite)
            GTEST_SKIP() << "the server has no Composite"; // the last row
        std::uint32_t cover = 0;
        if (row.redirected) {
            // Automatic redirection makes the server keep the whole window in off-screen storage
            // while still drawing it to the screen, so parts under another window are not lost.
            xcb_composite_redirect_window(c, frame, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
            // Covers columns 280 to 429 and rows 230 to 349 of the window, clear of both cut-outs.
            // All the hidden pixels therefore lie inside the shape and are compared below.
            const QRect coverRect(kTop.topLeft() + QPoint(280, 230), QSize(150, 120));
            QImage coverImage(coverRect.size(), QImage::Format_RGB32);
            coverImage.fill(0xff20c040);
            cover = windows.ShowWindow(coverRect, coverImage);
            ASSERT_NE(cover, 0u);
            ASSERT_TRUE(WaitUntil([&] { return windows.GrabRoot(coverRect) == coverImage; }));
        }
        ScreenClipForm form;
        EXPECT_EQ(Run(form, [&] { ClickAt(kChild.center(), true); }), DialogResult::OK);
        EXPECT_FALSE(form.HasSelection()) << "the click captured, it did not select";
        const QImage image = form.Image().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(image.size(), kTop.size());
        // The window's pixels inside the shape, fully transparent outside.
        int wrongInside = 0, opaqueOutside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (shape.contains(QPoint(x, y)))
                    wrongInside += image.pixel(x, y) != expectedTop.pixel(x, y);
                else
                    opaqueOutside += qAlpha(image.pixel(x, y)) != 0;
        EXPECT_EQ(wrongInside, 0);
        EXPECT_EQ(opaqueOutside, 0);
        if (row.redirected) {
            windows.DestroyWindow(cover);
            // The redirection is undone with the same update mode it was made with, as Composite
            // requires.
            xcb_composite_unredirect_window(c, frame, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
            windows.Sync();
        }
    }
}

TEST(ClickedWindowCaptureShape, OutsideTheShapeIsTransparent) {
    QImage image(10, 6, QImage::Format_ARGB32);
    image.fill(0xff336699);
    // The region spans columns 2 to 6 and rows 1 to 3. Its opposite corners (2, 1) and (6, 3) keep
    // their colour, while (1, 1), (7, 3) and (2, 4), each one step outside, become transparent.
    const QImage cut = ClickedWindowCapture::ApplyShape(image, QRegion(2, 1, 5, 3));
    EXPECT_EQ(cut.pixel(2, 1), 0xff336699u);
    EXPECT_EQ(cut.pixel(6, 3), 0xff336699u);
    EXPECT_EQ(qAlpha(cut.pixel(1, 1)), 0);
    EXPECT_EQ(qAlpha(cut.pixel(7, 3)), 0);
    EXPECT_EQ(qAlpha(cut.pixel(2, 4)), 0);
}
