// The region editor on a real X server, driven by real pointer and key input (xdotool) over
// foreign windows with known colours: a top-level window (red) holding a child (blue).
#include "ScreenClipFormTestSupport.h"

#include "capture/Resources.h"
#include "capture/editor/TextInputBox.h"
#include "capture/overlay/WindowHighlightElement.h"
#include "capture/shapes/ArrowShape.h"
#include "capture/shapes/BlurShape.h"
#include "capture/shapes/CurveShape.h"
#include "capture/shapes/EllipseShape.h"
#include "capture/shapes/HighlightShape.h"
#include "capture/shapes/RectangleShape.h"
#include "capture/shapes/ShapeHistory.h"
#include "capture/shapes/TextShape.h"
#include "platform/x11/ScreenCapture.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"
#include "tests/support/Xdotool.h"

#include <QElapsedTimer>
#include <QPalette>
#include <QProcess>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <gtest/gtest.h>
#include <typeindex>
#include <xcb/xcb.h>

using namespace capture;
using capture::testing::ChooseTool;
using platform::forms::DialogResult;
using testing_support::WaitUntil;
using testing_support::X11TestClient;

using namespace testing_support::xdotool;

namespace {

const QRect kTop(200, 150, 500, 400);
const QRect kChild(300, 250, 150, 100); // in screen coordinates
constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;


// Another client's view of the pointer: where it is and whether it can be grabbed.
class OtherClient {
public:
    bool CanGrabPointer() {
        auto* reply = xcb_grab_pointer_reply(
            client.Connection(),
            xcb_grab_pointer(client.Connection(), 0, client.Root(), XCB_EVENT_MASK_BUTTON_PRESS, XCB_GRAB_MODE_ASYNC,
                             XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME),
            nullptr);
        const bool ok = reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
        std::free(reply);
        xcb_ungrab_pointer(client.Connection(), XCB_CURRENT_TIME);
        client.Sync();
        return ok;
    }
    QPoint Pointer() {
        auto* reply = xcb_query_pointer_reply(client.Connection(), xcb_query_pointer(client.Connection(), client.Root()), nullptr);
        const QPoint p = reply ? QPoint(reply->root_x, reply->root_y) : QPoint(-1, -1);
        std::free(reply);
        return p;
    }
    X11TestClient client;
};

class ScreenClipFormX11 : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(windows.Ok());
        top = windows.CreateTopLevel(kTop);
        Colour(top, kRed);
        windows.Map(top);
        ASSERT_TRUE(windows.WaitManaged({top}));
        child = windows.CreateChild(top, QRect(kChild.topLeft() - kTop.topLeft(), kChild.size()));
        Colour(child, kBlue);
        windows.Sync();
        // The editor's screenshot must show both.
        ASSERT_TRUE(WaitUntil([&] {
            const QImage shot = platform::x11::ScreenCapture::CaptureRectangle(kTop);
            return shot.pixel(10, 10) == qRgb(255, 0, 0) && shot.pixel(kChild.center() - kTop.topLeft()) == qRgb(0, 0, 255);
        }));
        MoveTo({20, 20});
    }
    void TearDown() override {
        windows.DestroyWindow(top);
        windows.Sync();
    }

    void Colour(xcb_window_t w, std::uint32_t pixel) {
        xcb_change_window_attributes(windows.Connection(), w, XCB_CW_BACK_PIXEL, &pixel);
        xcb_clear_area(windows.Connection(), 0, w, 0, 0, 0, 0);
    }

    // Shows the editor modally and runs the script inside its loop; what the script leaves open
    // is cancelled so that the run always ends.
    DialogResult Run(ScreenClipForm& form, const std::function<void()>& script) {
        QTimer::singleShot(0, &form, [&] {
            // Mapped, focused and holding the published window tree.
            const bool ready = WaitUntil([&] { return form.isActiveWindow() && !form.WindowNodes.empty(); });
            EXPECT_TRUE(ready);
            if (ready)
                script();
            if (form.isVisible())
                form.CancelAndClose();
        });
        return form.ShowDialog();
    }

    X11TestClient windows;
    xcb_window_t top = 0;
    xcb_window_t child = 0;
};

TEST_F(ScreenClipFormX11, DragAndClickSelectWithChildOrTopLevel) {
    {
        ScreenClipForm form;
        Run(form, [&] {
            Drag({50, 60}, {150, 120});
            EXPECT_TRUE(form.HasSelection());
            EXPECT_EQ(form.SelectionRectangle(), QRect(50, 60, 100, 60));
            EXPECT_TRUE(form.Toolbar()->isVisible());
        });
    }
    {
        ScreenClipForm form;
        Run(form, [&] {
            MoveTo(kChild.center() + QPoint(3, 3));
            MoveTo(kChild.center());
            Button("click");
            EXPECT_EQ(form.SelectionRectangle(), kChild) << "no modifier: the innermost window";
        });
    }
    {
        ScreenClipForm form;
        Run(form, [&] {
            Xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
            MoveTo(kChild.center() + QPoint(3, 3));
            MoveTo(kChild.center());
            Button("click");
            Xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")});
            EXPECT_EQ(form.SelectionRectangle(), kTop) << "Control: the whole top-level window";
        });
    }
}

// A window that draws its own shadow declares the shadow's margins inside it; hover, click and
// the accepted image all take the window as the user sees it, without them. Its left margin lies
// over the red window, and a point there is the red window's, as the shadow lets it show.
TEST_F(ScreenClipFormX11, ClientSideShadowMarginsAreLeftOutOfHoverClickAndResult) {
    constexpr std::uint32_t kLeft = 30, kRight = 20, kTopMargin = 16, kBottom = 40;
    const xcb_window_t shadowed = windows.CreateTopLevel(QRect(kTop.right() - 19, 300, 420, 320));
    struct Destroy {
        X11TestClient& client;
        xcb_window_t window;
        ~Destroy() {
            client.DestroyWindow(window);
            client.Sync();
        }
    } destroy{windows, shadowed};
    const std::uint32_t extents[] = {kLeft, kRight, kTopMargin, kBottom};
    xcb_change_property(windows.Connection(), XCB_PROP_MODE_REPLACE, shadowed, windows.Atom("_GTK_FRAME_EXTENTS"),
                        XCB_ATOM_CARDINAL, 32, 4, extents);
    windows.Map(shadowed);
    ASSERT_TRUE(windows.WaitManaged({shadowed}));
    const QRect place = windows.ScreenRect(shadowed);
    ASSERT_TRUE(place.intersects(kTop)) << "the left margin must lie over the red window";
    const QImage pattern = testing_support::TestPattern(place.size());
    windows.Paint(shadowed, pattern);
    ASSERT_TRUE(WaitUntil([&] { return windows.GrabRoot(place) == pattern; }));
    const QRect visible = place.adjusted(kLeft, kTopMargin, -int(kRight), -int(kBottom));

    struct Hover {
        const char* where;
        QPoint point;
        QRect expected; // empty: nothing highlighted
    };
    const std::vector<Hover> hovers = {
        {"visible part, near its top-left corner", visible.topLeft() + QPoint(2, 2), visible},
        {"left margin over the red window", QPoint(place.left() + 5, visible.center().y()), kTop},
        {"bottom margin over the bare desktop", QPoint(visible.center().x(), place.bottom() - 5), QRect()},
        {"top margin over the bare desktop", QPoint(visible.center().x(), place.top() + 3), QRect()},
        {"visible part, near its bottom-right corner", visible.bottomRight() - QPoint(2, 2), visible},
    };
    ScreenClipForm form;
    const DialogResult result = Run(form, [&] {
        for (const Hover& h : hovers) {
            SCOPED_TRACE(h.where);
            MoveTo(h.point + QPoint(1, 1));
            MoveTo(h.point);
            WaitUntil([&] { return form.WindowHighlight->Bounds() == h.expected; }, 1000);
            EXPECT_EQ(form.WindowHighlight->Bounds(), h.expected);
            EXPECT_EQ(form.WindowHighlight->Visible(), !h.expected.isEmpty());
        }
        Button("click");
        ASSERT_TRUE(form.HasSelection());
        EXPECT_EQ(form.SelectionRectangle(), visible);
        // A double click inside the selection accepts it.
        DoubleClick(visible.center());
        EXPECT_TRUE(WaitUntil([&] { return !form.isVisible(); }));
    });
    ASSERT_EQ(result, DialogResult::OK);
    EXPECT_EQ(form.Image().convertToFormat(QImage::Format_RGB32), pattern.copy(visible.translated(-place.topLeft())));
}

// The first hover, made as the editor opens over the child with Control already held, follows
// the Control rule as every later one does: the whole top-level window.
TEST_F(ScreenClipFormX11, FirstHoverFollowsAControlKeyAlreadyHeld) {
    struct Case {
        bool control;
        QRect expected;
    };
    for (const Case& c : {Case{true, kTop}, Case{false, kChild}}) {
        SCOPED_TRACE(c.control ? "control held" : "no modifier");
        MoveTo(kChild.center());
        if (c.control)
            Xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl")});
        ScreenClipForm form;
        // The tree is there when the editor opens, so the opening itself hovers.
        ASSERT_TRUE(WaitUntil([&] { return !form.WindowNodes.empty(); }, 10000));
        QRect glidesTo;
        Run(form, [&] {
            WaitUntil([&] { return form.WindowHighlight->Bounds() == c.expected; }, 1000);
            glidesTo = form.WindowHighlight->Bounds();
        });
        if (c.control)
            Xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl")});
        EXPECT_EQ(glidesTo, c.expected);
    }
}

// Only the editor's own window is left out of the hover: another window of this program, a
// screen ruler left open say, is hovered and selected by a click like any other.
TEST_F(ScreenClipFormX11, AnotherWindowOfThisProgramCanBeSelected) {
    QWidget ours;
    ours.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    ours.setGeometry(QRect(800, 600, 300, 200));
    QPalette palette = ours.palette();
    palette.setColor(QPalette::Window, Qt::green);
    ours.setPalette(palette);
    ours.setAutoFillBackground(true);
    ours.show();
    ASSERT_TRUE(WaitUntil([&] {
        return platform::x11::ScreenCapture::CaptureRectangle(QRect(950, 700, 1, 1)).pixel(0, 0) ==
               qRgb(0, 255, 0);
    }));
    const QRect frame = ours.frameGeometry();
    ScreenClipForm form;
    Run(form, [&] {
        MoveTo(frame.center() + QPoint(3, 3));
        MoveTo(frame.center());
        Button("click");
        EXPECT_TRUE(form.HasSelection());
        EXPECT_EQ(form.SelectionRectangle(), frame);
    });
}

// The whiteboard's tip stays on screen after the editor has become active, until it times out or
// the user acts.
TEST_F(ScreenClipFormX11, WhiteboardTipIsStillShownASecondLater) {
    ScreenClipForm form;
    form.SetWhiteboardMode(true);
    bool shown = false;
    QString text;
    Run(form, [&] {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        shown = QToolTip::isVisible();
        text = QToolTip::text();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(text, Resources::ToolTipStartWhiteboard());
}

TEST_F(ScreenClipFormX11, GripResizeAndMove) {
    ScreenClipForm form;
    Run(form, [&] {
        Drag({50, 600}, {450, 900});
        ASSERT_EQ(form.SelectionRectangle(), QRect(50, 600, 400, 300));
        MoveTo({451, 749});
        Drag({450, 750}, {550, 750});
        EXPECT_EQ(form.SelectionRectangle(), QRect(50, 600, 500, 300));
        MoveTo({201, 701});
        Drag({200, 700}, {260, 740});
        EXPECT_EQ(form.SelectionRectangle(), QRect(110, 640, 500, 300));
        EXPECT_TRUE(form.Toolbar()->isVisible());
    });
}

TEST_F(ScreenClipFormX11, EachToolLeavesItsShapeAndUndoTakesItBack) {
    struct Case {
        DrawStyle tool;
        std::type_index kind;
    };
    const std::vector<Case> cases = {
        {DrawStyle::Rectangle, typeid(RectangleShape)}, {DrawStyle::Ellipse, typeid(EllipseShape)},
        {DrawStyle::Arrow, typeid(ArrowShape)},         {DrawStyle::Line, typeid(CurveShape)},
        {DrawStyle::Blur, typeid(BlurShape)},           {DrawStyle::Highlight, typeid(HighlightShape)},
        {DrawStyle::Text, typeid(TextShape)},
    };
    OtherClient other;
    ScreenClipForm form;
    Run(form, [&] {
        Drag({100, 100}, {900, 700});
        ASSERT_TRUE(form.HasSelection());
        int y = 120;
        for (const Case& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.tool));
            ChooseTool(form, c.tool);
            // Half-way through the drag the pointer is held inside the selection.
            MoveTo({150, y});
            Button("mousedown");
            MoveTo({300, y + 40});
            EXPECT_TRUE(form.IsPointerConfined());
            // As a mouse moves: relative steps, one far past the right edge.
            Xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("1200"), QStringLiteral("0")});
            QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
            EXPECT_EQ(other.Pointer(), QPoint(899, y + 40)) << "the pointer left the selection";
            MoveTo({300, y + 40});
            Button("mouseup");
            EXPECT_FALSE(form.IsPointerConfined());
            EXPECT_TRUE(other.CanGrabPointer()) << "the pointer is still held after the drag";
            ASSERT_FALSE(form.GetShapeHistory().Shapes().empty());
            const DrawingShape& shape = *form.GetShapeHistory().Shapes().back();
            EXPECT_EQ(std::type_index(typeid(shape)), c.kind);
            y += 70;
        }
        EXPECT_EQ(form.GetShapeHistory().Count(), 7);
        // The text box is open; Ctrl+Z reaches the toolbar from it and takes the pending text
        // with its box.
        ASSERT_TRUE(form.TextBox()->isVisible());
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")});
        EXPECT_TRUE(WaitUntil([&] { return form.GetShapeHistory().Count() == 6; }));
        EXPECT_FALSE(form.TextBox()->isVisible());
        ChooseTool(form, DrawStyle::Text); // no tool: the editor holds the focus again
        form.setFocus();
        Xdotool({QStringLiteral("key"), QStringLiteral("ctrl+z")});
        EXPECT_TRUE(WaitUntil([&] { return form.GetShapeHistory().Count() == 5; }));
    });
}

TEST_F(ScreenClipFormX11, TypedTextIsCommittedAndShown) {
    ScreenClipForm form;
    Run(form, [&] {
        Drag({100, 600}, {700, 900});
        ChooseTool(form, DrawStyle::Text);
        Drag({150, 650}, {500, 750});
        ASSERT_TRUE(WaitUntil([&] { return form.TextBox()->hasFocus(); }));
        Xdotool({QStringLiteral("type"), QStringLiteral("WWWW")});
        ASSERT_TRUE(WaitUntil([&] { return form.TextBox()->toPlainText() == QStringLiteral("WWWW"); }));
        // A middle click outside the selection is no press that commits.
        Click({50, 50}, 2);
        EXPECT_TRUE(form.TextBox()->isVisible());
        EXPECT_TRUE(form.TextBox()->hasFocus());
        EXPECT_FALSE(static_cast<const TextShape&>(*form.GetShapeHistory().Shapes().back()).TextInfo.Committed());
        Click({600, 850}); // commits, opens no new box
        EXPECT_FALSE(form.TextBox()->isVisible());
        ASSERT_EQ(form.GetShapeHistory().Count(), 1);
        const auto& text = static_cast<const TextShape&>(*form.GetShapeHistory().Shapes().back());
        EXPECT_TRUE(text.TextInfo.Committed());
        EXPECT_EQ(text.TextInfo.Text(), QStringLiteral("WWWW"));
        // Red text where it was typed, as the screen shows it.
        EXPECT_TRUE(WaitUntil([&] {
            const QImage shot = platform::x11::ScreenCapture::CaptureRectangle(QRect(150, 650, 350, 100));
            int red = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    red += qRed(shot.pixel(x, y)) > 180 && qGreen(shot.pixel(x, y)) < 80 && qBlue(shot.pixel(x, y)) < 80;
            return red > 50;
        }));

        // A click opens a box with no area; it still takes the keys, and what is typed grows it
        // and shows, on the screen while typing and once committed.
        Click({200, 800});
        ASSERT_TRUE(WaitUntil([&] { return form.TextBox()->hasFocus(); }));
        ASSERT_EQ(form.GetShapeHistory().Count(), 2);
        Xdotool({QStringLiteral("type"), QStringLiteral("WWWW")});
        ASSERT_TRUE(WaitUntil([&] { return form.TextBox()->toPlainText() == QStringLiteral("WWWW"); }));
        const auto redAtClick = [] {
            const QImage shot = platform::x11::ScreenCapture::CaptureRectangle(QRect(200, 800, 200, 60));
            int red = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    red += qRed(shot.pixel(x, y)) > 180 && qGreen(shot.pixel(x, y)) < 80 && qBlue(shot.pixel(x, y)) < 80;
            return red;
        };
        EXPECT_TRUE(WaitUntil([&] { return redAtClick() > 50; })) << "typing shows nothing";
        Click({600, 850});
        EXPECT_FALSE(form.TextBox()->isVisible());
        ASSERT_EQ(form.GetShapeHistory().Count(), 2);
        EXPECT_EQ(static_cast<const TextShape&>(*form.GetShapeHistory().Shapes().back()).TextInfo.Text(),
                  QStringLiteral("WWWW"));
        EXPECT_TRUE(WaitUntil([&] { return redAtClick() > 50; })) << "the committed text does not show";
    });
}

TEST_F(ScreenClipFormX11, RightButtonAndDoubleClickEndTheRun) {
    OtherClient other;
    {
        ScreenClipForm form;
        const DialogResult result = Run(form, [&] {
            Drag({100, 100}, {300, 300});
            Click({600, 800}, 3);
            EXPECT_FALSE(form.HasSelection()) << "a right release outside clears";
            EXPECT_TRUE(form.isVisible());
            Click({600, 800}, 3);
            EXPECT_TRUE(WaitUntil([&] { return !form.isVisible(); })) << "a right release while choosing cancels";
        });
        EXPECT_EQ(result, DialogResult::Cancel);
    }
    {
        ScreenClipForm form;
        const DialogResult result = Run(form, [&] {
            Drag({100, 100}, {300, 300});
            ChooseTool(form, DrawStyle::Rectangle);
            MoveTo({200, 200});
            Xdotool({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"), QStringLiteral("--delay"),
                     QStringLiteral("80"), QStringLiteral("1")});
            EXPECT_TRUE(WaitUntil([&] { return !form.isVisible(); }));
            EXPECT_EQ(form.GetShapeHistory().Count(), 0) << "the double click's first click left a shape";
        });
        EXPECT_EQ(result, DialogResult::OK);
        EXPECT_TRUE(other.CanGrabPointer()) << "the pointer is free after the editor closed";
    }
}

// Until the release the pointer cannot leave the selection, with relative moves as a mouse
// makes them: a diagonal move that starts on a barrier, and fast flicks every way. The pointer
// ends inside and the shape stays inside.
TEST_F(ScreenClipFormX11, ThePointerStaysInTheSelectionDuringADrawingDrag) {
    const QRect selection(100, 100, 100, 40);
    const auto relative = [](int dx, int dy) {
        Xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QString::number(dx),
                 QString::number(dy)});
        QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
    };
    struct Case {
        const char* name;
        std::vector<QPoint> moves;
    };
    const std::vector<Case> cases = {
        {"against the right edge, then (-150, -60)", {{100, 0}, {-150, -60}}},
        {"flicks",
         {{600, 0}, {-900, 0}, {0, 500}, {0, -700}, {400, 300}, {-500, -400}, {450, -350}, {-420, 380}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OtherClient other;
        ScreenClipForm form;
        Run(form, [&] {
            Drag(selection.topLeft(), selection.topLeft() + QPoint(100, 40));
            ASSERT_TRUE(WaitUntil([&] { return form.HasSelection(); }));
            ASSERT_EQ(form.SelectionRectangle(), selection);
            ChooseTool(form, DrawStyle::Rectangle);
            MoveTo(selection.center());
            Button("mousedown");
            ASSERT_TRUE(WaitUntil([&] { return form.IsPointerConfined(); }));
            for (const QPoint& move : c.moves) {
                relative(move.x(), move.y());
                EXPECT_TRUE(WaitUntil([&] { return selection.contains(other.Pointer()); }, 1000))
                    << "after (" << move.x() << ", " << move.y() << ") the pointer is at "
                    << other.Pointer().x() << ", " << other.Pointer().y();
            }
            Button("mouseup");
            ASSERT_TRUE(WaitUntil([&] { return form.GetShapeHistory().Count() == 1; }));
            const QRect shape = form.GetShapeHistory().Shapes().back()->Bounds;
            EXPECT_TRUE(selection.contains(shape))
                << shape.x() << ", " << shape.y() << " " << shape.width() << " x " << shape.height();
        });
    }
}

TEST_F(ScreenClipFormX11, WaysOutOfADrawingDragFreeThePointer) {
    struct Case {
        const char* name;
        const char* key;
        bool closes;
    };
    for (const Case& c : {Case{"Escape closes", "Escape", true},
                          Case{"Undo of an empty history clears the selection", "ctrl+z", false}}) {
        SCOPED_TRACE(c.name);
        OtherClient other;
        ScreenClipForm form;
        const DialogResult result = Run(form, [&] {
            Drag({100, 100}, {300, 300});
            ChooseTool(form, DrawStyle::Line);
            form.setFocus();
            MoveTo({150, 150});
            Button("mousedown");
            MoveTo({200, 200});
            ASSERT_TRUE(form.IsPointerConfined());
            Xdotool({QStringLiteral("key"), QString::fromLatin1(c.key)});
            if (c.closes) {
                EXPECT_TRUE(WaitUntil([&] { return !form.isVisible(); }));
            } else {
                EXPECT_TRUE(WaitUntil([&] { return !form.HasSelection(); }));
                EXPECT_TRUE(form.isVisible());
            }
            EXPECT_FALSE(form.IsPointerConfined());
            // With the button still held over the open editor its implicit grab stays.
            if (c.closes) {
                EXPECT_TRUE(other.CanGrabPointer());
            }
            // As a mouse moves, past where the selection's right edge held it.
            Xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("400"), QStringLiteral("0")});
            QCoreApplication::processEvents(QEventLoop::AllEvents, 30);
            EXPECT_EQ(other.Pointer(), QPoint(600, 200)) << "the pointer is still held in the old selection";
            Button("mouseup");
            EXPECT_FALSE(form.IsPointerConfined());
        });
        EXPECT_EQ(result, DialogResult::Cancel);
        EXPECT_TRUE(other.CanGrabPointer());
    }
}

} // namespace
