// The region editor driven by synthetic pointer and key events on the offscreen platform: the
// selection state machine, the annotation tools, key routing and what it paints.
#include "PointerEvents.h"
#include "ScreenClipFormTestSupport.h"

#include "capture/editor/SelectionGeometry.h"
#include "capture/editor/TextInputBox.h"
#include "capture/overlay/CrosshairElement.h"
#include "capture/overlay/MagnifierLens.h"
#include "capture/overlay/WindowHighlightElement.h"
#include "capture/shapes/ArrowShape.h"
#include "capture/shapes/BlurShape.h"
#include "capture/shapes/CurveShape.h"
#include "capture/shapes/EllipseShape.h"
#include "capture/shapes/HighlightShape.h"
#include "capture/shapes/RectangleShape.h"
#include "capture/shapes/ShapeHistory.h"
#include "capture/shapes/TextShape.h"
#include "capture/toolbar/ColorSwatch.h"
#include "capture/toolbar/StylePanel.h"
#include "platform/x11/ScreenCapture.h"
#include "tests/support/PixelCount.h"
#include "tests/support/Wait.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>
#include <optional>
#include <typeindex>

using namespace capture;
using capture::testing::ChooseTool;
using capture::testing::RecordingClipForm;
using platform::forms::DialogResult;
using platform::x11::Monitor;
using platform::x11::ScreenCapture;
using platform::x11::WindowInfo;

namespace {

// The coordinates in the tests are absolute and chosen for this size; the placement tests and
// those near an edge depend on it.
constexpr QSize kDesktop(1000, 700);
// One flat grey, so that a shade, frame or shape shows as a difference from a single known value.
const QColor kScreen(200, 200, 200);

// Every editor here sees one 1000 x 700 monitor.
class ScreenClipFormTest : public ::testing::Test, public capture::testing::PointerEvents {
protected:
    // Tests with a table of cases call SetUp and TearDown themselves to get a new editor for each
    // case, so both run more than once in such a test. Assigning `form` then destroys the editor
    // made before.
    void SetUp() override {
        // Set before the form is built, so that the editor finds the made-up monitor and not those
        // of the machine.
        ScreenCapture::SetMonitorsForTesting(
            QList<Monitor>{{QRect(QPoint(0, 0), kDesktop), QRect(QPoint(0, 0), kDesktop), true}});
        form = std::make_unique<RecordingClipForm>();
        // Replaces what was captured, which makes the painted pixels predictable.
        form->screenImage.fill(kScreen);
    }
    void TearDown() override {
        // The form goes before the real monitors come back. In table tests this runs again after
        // the last case, when `form` is already null and the reset does nothing.
        form.reset();
        ScreenCapture::SetMonitorsForTesting(std::nullopt);
    }

    void Show() {
        form->show();
        // Lets Qt deliver the events that showing causes before a test sends pointer events.
        QCoreApplication::processEvents();
    }

    // The drag passes through the middle, so it gives two moves after the press: from (200, 200)
    // to (300, 260) they are (250, 230) and (300, 260). The test that counts a curve's points
    // relies on this.
    void Drag(QPoint from, QPoint to) {
        Move(from);
        Press(from);
        Move((from + to) / 2);
        Move(to);
        Release(to);
    }
    void DoubleClick(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        // Qt reports a double click as press, release, double-click event, release. The second
        // press comes as the double-click event alone, so no Press is sent for it.
        Click(p, b);
        Mouse(QEvent::MouseButtonDblClick, p, b);
        Release(p, b);
    }
    // The events go straight to the given widget. When it does not accept a key press, Qt can pass
    // the key on to its parents.
    void Key(QWidget* to, int key, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, m);
        QCoreApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, key, m);
        QCoreApplication::sendEvent(to, &release);
    }

    // A selection (100, 100, 400, 300) made by dragging.
    void Select() {
        Drag({100, 100}, {500, 400});
        ASSERT_TRUE(form->HasSelection());
        // The end point is not part of the selection: 500 - 100 gives a width of 400, so column
        // 499 is the last one inside and column 500 the first outside.
        ASSERT_EQ(form->SelectionRectangle(), QRect(100, 100, 400, 300));
    }

    QImage Rendered() {
        QImage image(kDesktop, QImage::Format_RGB32);
        // A colour the editor does not use, so an area it leaves unpainted stands out.
        image.fill(Qt::magenta);
        // Empty flags leave out the window background and the child widgets, so the image holds
        // what the editor itself paints, without toolbar, style panel or text box.
        form->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    // Brings `shown`, what the screen showed, up to date in the areas repainted since the last
    // call, as the window system would; returns how many pixels it still shows wrong.
    int StalePixels(QImage& shown) {
        // This is what a full repaint would give. Only the recorded areas are copied from it into
        // `shown`, so a pixel that changed outside them keeps its old colour and is counted as
        // wrong.
        const QImage now = Rendered();
        // A region merges overlapping requests, so no pixel is drawn twice.
        QRegion repainted;
        for (const QRect& r : *form->repaints)
            repainted += r;
        form->repaints->clear();
        {
            // The painter has a block of its own because it must have finished before the pixels
            // of `shown` are read.
            QPainter g(&shown);
            for (const QRect& r : repainted)
                g.drawImage(r.topLeft(), now, r);
        }
        int wrong = 0;
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                wrong += now.pixel(x, y) != shown.pixel(x, y);
        return wrong;
    }

    // Asks `form` on each call, since the table tests replace the editor between cases.
    QWidget* PointerTarget() const override { return form.get(); }

    std::unique_ptr<RecordingClipForm> form;
};

WindowInfo Window(std::uint32_t handle, QRect bounds, std::vector<WindowInfo> children = {}) {
    // A child's bounds are desktop coordinates like its parent's, not relative to it: the child
    // given as (650, 150, 100, 100) is expected as that very selection when it is clicked.
    WindowInfo w;
    w.Handle = handle;
    w.Frame = handle;
    w.Bounds = bounds;
    w.Visible = true;
    w.Children = std::move(children);
    return w;
}

// A top-level window (600, 100, 300, 300) with a child (650, 150, 100, 100).
void AddWindows(ScreenClipForm& form) {
    // The nodes have to be in place before the pointer move that should find them.
    form.WindowNodes.push_back(
        WindowNode::Create(Window(1, QRect(600, 100, 300, 300), {Window(2, QRect(650, 150, 100, 100))})));
}

// --- the selection state machine -------------------------------------------------------------

struct Step {
    // KeyDown and KeyUp: the key `button` names as a key code, with the pointer resting at `at`.
    enum Kind { Move, Press, Release, DoubleClick, Escape, KeyDown, KeyUp } kind;
    QPoint at;
    // An int because it holds a Qt::MouseButton for the button steps and a Qt::Key for the key
    // steps; moves ignore it.
    int button = Qt::LeftButton;
    // Passed on by moves, KeyDown and KeyUp; the button steps and Escape ignore it.
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// Plays each case on a new editor above the windows of AddWindows, then compares the selection,
// the dialog result, the toolbar and the rendered image with what the table says.
TEST_F(ScreenClipFormTest, StateTableTransitions) {
    using S = Step;
    const Qt::MouseButton R = Qt::RightButton;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::optional<QRect> selection; // nullopt: no selection
        // None means that the editor is still open after the last step.
        DialogResult result = DialogResult::None;
        // Compared only while the editor is still open, so the value does not matter in a case
        // that closes it.
        bool toolbarVisible = false;
    };
    // Two cases in numbers: the right grip, dragged from x 500 to x 40, passes the left edge at
    // 100, and the release gives 100 - 40 = 60 pixels from x 40. A selection grabbed at (300, 300)
    // and let go at (350, 330) moves by (50, 30), so its corner goes from (100, 100) to (150,
    // 130). A jitter of 2 pixels counts as a click over a window, but as a drag where there is
    // none.
    const std::vector<Case> cases = {
        {"drag out",
         {{S::Move, {100, 100}},
          {S::Press, {100, 100}},
          {S::Move, {300, 200}},
          {S::Move, {500, 400}},
          {S::Release, {500, 400}}},
         QRect(100, 100, 400, 300),
         DialogResult::None,
         true},
        {"drag up and left is normalised",
         {{S::Press, {500, 400}}, {S::Move, {100, 100}}, {S::Release, {100, 100}}},
         QRect(100, 100, 400, 300),
         DialogResult::None,
         true},
        {"zero-width drag gives one pixel",
         {{S::Press, {100, 100}}, {S::Move, {100, 300}}, {S::Release, {100, 300}}},
         QRect(100, 100, 1, 200),
         DialogResult::None,
         true},
        {"jitter without window gives the tiny rectangle",
         {{S::Press, {100, 100}}, {S::Move, {102, 101}}, {S::Release, {102, 101}}},
         QRect(100, 100, 2, 1),
         DialogResult::None,
         true},
        {"click without window selects nothing",
         {{S::Move, {100, 100}}, {S::Press, {100, 100}}, {S::Release, {100, 100}}},
         std::nullopt},
        {"click picks the innermost control",
         {{S::Move, {700, 200}}, {S::Press, {700, 200}}, {S::Release, {700, 200}}},
         QRect(650, 150, 100, 100),
         DialogResult::None,
         true},
        {"jitter over a window picks the window",
         {{S::Move, {700, 200}}, {S::Press, {700, 200}}, {S::Move, {702, 202}}, {S::Release, {702, 202}}},
         QRect(650, 150, 100, 100),
         DialogResult::None,
         true},
        {"control alone picks the top-level window",
         {{S::Move, {700, 200}, Qt::NoButton, Qt::ControlModifier},
          {S::Press, {700, 200}},
          {S::Release, {700, 200}}},
         QRect(600, 100, 300, 300),
         DialogResult::None,
         true},
        {"control with shift picks the control",
         {{S::Move, {700, 200}, Qt::NoButton, Qt::ControlModifier | Qt::ShiftModifier},
          {S::Press, {700, 200}},
          {S::Release, {700, 200}}},
         QRect(650, 150, 100, 100),
         DialogResult::None,
         true},
        {"a window clipped by the desktop",
         {{S::Move, {880, 380}}, {S::Press, {880, 380}}, {S::Release, {880, 380}}},
         QRect(600, 100, 300, 300),
         DialogResult::None,
         true},
        {"right release while choosing cancels",
         {{S::Press, {50, 50}, R}, {S::Release, {50, 50}, R}},
         std::nullopt,
         DialogResult::Cancel},
        {"middle click while choosing does nothing",
         {{S::Press, {50, 50}, Qt::MiddleButton}, {S::Release, {50, 50}, Qt::MiddleButton}},
         std::nullopt},
        {"right release outside clears",
         {{S::Press, {100, 100}}, {S::Move, {500, 400}}, {S::Release, {500, 400}}, {S::Release, {50, 50}, R}},
         std::nullopt},
        {"right release on the right frame line clears",
         {{S::Press, {100, 100}},
          {S::Move, {500, 400}},
          {S::Release, {500, 400}},
          {S::Release, {500, 200}, R}},
         std::nullopt},
        {"right double click outside clears then cancels",
         {{S::Press, {100, 100}},
          {S::Move, {500, 400}},
          {S::Release, {500, 400}},
          {S::Release, {50, 50}, R},
          {S::DoubleClick, {50, 50}, R}},
         std::nullopt,
         DialogResult::Cancel},
        {"left double click inside accepts",
         {{S::Press, {100, 100}},
          {S::Move, {500, 400}},
          {S::Release, {500, 400}},
          {S::DoubleClick, {300, 300}}},
         QRect(100, 100, 400, 300),
         DialogResult::OK,
         true},
        {"left double click outside does nothing",
         {{S::Press, {100, 100}},
          {S::Move, {500, 400}},
          {S::Release, {500, 400}},
          {S::DoubleClick, {50, 50}}},
         QRect(100, 100, 400, 300),
         DialogResult::None,
         true},
        {"double click on a window selects then accepts",
         {{S::Move, {700, 200}},
          {S::Press, {700, 200}},
          {S::Release, {700, 200}},
          {S::DoubleClick, {700, 200}}},
         QRect(650, 150, 100, 100),
         DialogResult::OK,
         true},
        {"right grip dragged past the left edge flips",
         {{S::Press, {100, 100}},
          {S::Move, {500, 400}},
          {S::Release, {500, 400}},
          {S::Move, {500, 250}},
          {S::Press, {500, 250}},
          {S::Move, {300, 250}},
          {S::Move, {40, 250}},
          {S::Release, {40, 250}}},
         QRect(40, 100, 60, 300),
         DialogResult::None,
         true},
        {"inside moves the selection",
         {{S::Press, {100, 100}},
          {S::Move, {500, 400}},
          {S::Release, {500, 400}},
          {S::Move, {300, 300}},
          {S::Press, {300, 300}},
          {S::Move, {320, 310}},
          {S::Move, {350, 330}},
          {S::Release, {350, 330}}},
         QRect(150, 130, 400, 300),
         DialogResult::None,
         true},
        {"escape cancels",
         {{S::Press, {100, 100}}, {S::Move, {500, 400}}, {S::Release, {500, 400}}, {S::Escape, {}}},
         QRect(100, 100, 400, 300),
         DialogResult::Cancel,
         true},
        {"control pressed over a control picks its top-level window at once",
         {{S::Move, {700, 200}},
          {S::KeyDown, {700, 200}, Qt::Key_Control},
          {S::Press, {700, 200}},
          {S::Release, {700, 200}}},
         QRect(600, 100, 300, 300),
         DialogResult::None,
         true},
        {"control pressed while shift is held keeps the control",
         {{S::Move, {700, 200}, Qt::NoButton, Qt::ShiftModifier},
          {S::KeyDown, {700, 200}, Qt::Key_Control, Qt::ShiftModifier},
          {S::Press, {700, 200}},
          {S::Release, {700, 200}}},
         QRect(650, 150, 100, 100),
         DialogResult::None,
         true},
        {"control let go picks the control again",
         {{S::Move, {700, 200}, Qt::NoButton, Qt::ControlModifier},
          {S::KeyUp, {700, 200}, Qt::Key_Control, Qt::ControlModifier},
          {S::Press, {700, 200}},
          {S::Release, {700, 200}}},
         QRect(650, 150, 100, 100),
         DialogResult::None,
         true},
        {"shift pressed while control is held picks the control",
         {{S::Move, {700, 200}, Qt::NoButton, Qt::ControlModifier},
          {S::KeyDown, {700, 200}, Qt::Key_Shift, Qt::ControlModifier},
          {S::Press, {700, 200}},
          {S::Release, {700, 200}}},
         QRect(650, 150, 100, 100),
         DialogResult::None,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs on top of the SetUp that gtest has called already, so that no case inherits the
        // selection or the hovered window of the one before.
        SetUp();
        AddWindows(*form);
        Show();
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case S::Move:
                Move(s.at, s.modifiers);
                break;
            case S::Press:
                Press(s.at, Qt::MouseButton(s.button));
                break;
            case S::Release:
                Release(s.at, Qt::MouseButton(s.button));
                break;
            case S::DoubleClick:
                Mouse(QEvent::MouseButtonDblClick, s.at, Qt::MouseButton(s.button));
                break;
            case S::KeyDown:
            case S::KeyUp: {
                // A key event carries no position, so the pointer itself is put where the step
                // says, in global coordinates.
                QCursor::setPos(form->mapToGlobal(s.at));
                // In the table the modifiers are those held before the key changed: pressing
                // Control comes with none, letting it go with Control still set. The editor
                // therefore has to take the key itself into account.
                QKeyEvent key(s.kind == S::KeyDown ? QEvent::KeyPress : QEvent::KeyRelease, s.button,
                              s.modifiers);
                QCoreApplication::sendEvent(form.get(), &key);
                break;
            }
            case S::Escape:
                // Escape cancels when the editor holds the focus; in the width box or the text box
                // it does not close the editor.
                form->setFocus();
                Key(form.get(), Qt::Key_Escape);
                break;
            }
        }
        EXPECT_EQ(form->HasSelection(), c.selection.has_value());
        if (c.selection) {
            EXPECT_EQ(form->SelectionRectangle(), *c.selection);
        } else {
            // A cleared selection must not leave its old rectangle behind.
            EXPECT_TRUE(form->SelectionRectangle().isEmpty());
        }
        EXPECT_EQ(form->DialogResult(), c.result);
        if (c.result == DialogResult::None) {
            EXPECT_EQ(form->Toolbar()->isVisible(), c.toolbarVisible);
        }
        // Only an accepting close renders the result, of the selection's size.
        if (c.result == DialogResult::OK && c.selection) {
            EXPECT_EQ(form->Image().size(), c.selection->size());
        } else {
            // Covers cancelled editors, open ones and those without a selection: none of them may
            // have made an image.
            EXPECT_TRUE(form->Image().isNull());
        }
        TearDown();
    }
}

TEST_F(ScreenClipFormTest, GripsHitTestWithCursorsAndTurnInertOnceAShapeIsDrawn) {
    Show();
    Select();
    // The right grip's centre: the right edge is at x 500, and the middle of the height at 100 +
    // 300 / 2 = 250.
    Move({500, 250});
    EXPECT_EQ(form->ActiveSizeGrip(), SizeGrip::Right);
    EXPECT_EQ(form->cursor().shape(), Qt::SizeHorCursor);
    Move({100, 100});
    EXPECT_EQ(form->ActiveSizeGrip(), SizeGrip::TopLeft);
    EXPECT_EQ(form->cursor().shape(), Qt::SizeFDiagCursor);
    Move({300, 300});
    EXPECT_EQ(form->ActiveSizeGrip(), SizeGrip::All);
    EXPECT_EQ(form->cursor().shape(), Qt::SizeAllCursor);
    Move({50, 50});
    EXPECT_EQ(form->ActiveSizeGrip(), SizeGrip::None);
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);

    // A grip drag hides the toolbar while it runs, and its end makes the raw rectangle normal.
    Move({500, 250});
    Press({500, 250});
    EXPECT_FALSE(form->Toolbar()->isVisible());
    Move({600, 250});
    Release({600, 250});
    // The right edge followed the pointer by 100 pixels, so the width goes from 400 to 500 while
    // the other edges stay.
    EXPECT_EQ(form->SelectionRectangle(), QRect(100, 100, 500, 300));
    EXPECT_TRUE(form->Toolbar()->isVisible());

    ChooseTool(*form, DrawStyle::Rectangle);
    Drag({200, 200}, {250, 250});
    ChooseTool(*form, DrawStyle::Rectangle); // back to no tool
    ASSERT_EQ(form->Toolbar()->CurrentTool(), DrawStyle::None);
    // The right grip is here now, after the drag above widened the selection.
    Move({600, 250});
    EXPECT_EQ(form->ActiveSizeGrip(), SizeGrip::None) << "grips react with a shape drawn";
    // Takes away the only shape, after which the grips work again. The pointer has to move once
    // more, because the move is what looks up the grip.
    form->GetShapeHistory().Undo();
    Move({600, 250});
    EXPECT_EQ(form->ActiveSizeGrip(), SizeGrip::Right);
}

TEST_F(ScreenClipFormTest, ReselectAndUndoWithoutShapesReturnToChoosingAndRememberTheWindow) {
    AddWindows(*form);
    Show();
    Move({700, 200});
    Click({700, 200});
    ASSERT_EQ(form->SelectionRectangle(), QRect(650, 150, 100, 100));
    // The action is found by its object name and triggered directly, so the menu does not have to
    // open.
    form->ContextMenu()->findChild<QAction*>(QStringLiteral("reselectMenuItem"))->trigger();
    EXPECT_FALSE(form->HasSelection());
    EXPECT_FALSE(form->Toolbar()->isVisible());
    // Still over the same window: no highlight until another window, yet a click selects it.
    Move({705, 205});
    EXPECT_FALSE(form->WindowHighlight->Visible());
    Click({705, 205});
    // The click selects although no highlight is shown, so the hovered window is remembered apart
    // from the highlight.
    EXPECT_EQ(form->SelectionRectangle(), QRect(650, 150, 100, 100));

    // Undo here gives up the selection but leaves the editor open, so the user can choose again.
    Key(form.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(form->HasSelection()) << "Undo with no shapes clears the selection";
    EXPECT_EQ(form->DialogResult(), DialogResult::None);
}

TEST_F(ScreenClipFormTest, HighlightGlidesToTheHoveredWindowAndHidesOffWindows) {
    AddWindows(*form);
    Show();
    Move({700, 200});
    EXPECT_TRUE(form->WindowHighlight->Visible());
    // The highlight shows at once but reaches its place over time, so the bounds are waited for
    // and not compared right after the move.
    EXPECT_TRUE(form->WindowHighlight->IsGliding());
    EXPECT_TRUE(testing_support::WaitUntil(
        [&] { return form->WindowHighlight->Bounds() == QRect(650, 150, 100, 100); }));
    // Inside the top-level window, but left of and above the child that starts at (650, 150).
    Move({620, 120});
    EXPECT_TRUE(testing_support::WaitUntil(
        [&] { return form->WindowHighlight->Bounds() == QRect(600, 100, 300, 300); }));
    Move({50, 50});
    EXPECT_FALSE(form->WindowHighlight->Visible());
    // Hiding does not glide: the bounds are empty straight after the move.
    EXPECT_TRUE(form->WindowHighlight->Bounds().isEmpty());
}

// --- annotation -------------------------------------------------------------------------------

TEST_F(ScreenClipFormTest, EachToolLeavesItsShapeInsideTheSelection) {
    struct Case {
        DrawStyle tool;
        // The class of the shape object, which shows that each tool makes its own kind.
        std::type_index kind;
        // Whether the style panel is open with this tool chosen; with Blur and Highlight it is
        // not.
        bool panel;
    };
    const std::vector<Case> cases = {
        {DrawStyle::Rectangle, typeid(RectangleShape), true},
        {DrawStyle::Ellipse, typeid(EllipseShape), true},
        {DrawStyle::Arrow, typeid(ArrowShape), true},
        {DrawStyle::Line, typeid(CurveShape), true},
        {DrawStyle::Text, typeid(TextShape), true},
        {DrawStyle::Blur, typeid(BlurShape), false},
        {DrawStyle::Highlight, typeid(HighlightShape), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        SetUp();
        Show();
        Select();
        ChooseTool(*form, c.tool);
        EXPECT_EQ(form->GetStylePanel()->isVisible(), c.panel);
        Move({200, 200});
        EXPECT_EQ(form->cursor().shape(), Qt::CrossCursor);
        Drag({200, 200}, {300, 260});
        const auto& shapes = form->GetShapeHistory().Shapes();
        ASSERT_EQ(shapes.size(), 1u);
        const DrawingShape& shape = *shapes.back();
        // On a reference to a polymorphic object typeid gives the class of the object itself, not
        // DrawingShape.
        EXPECT_EQ(std::type_index(typeid(shape)), c.kind);
        // The text tool leaves its shape waiting under an open box, so the box is checked in place
        // of the bounds.
        if (c.tool != DrawStyle::Text) {
            EXPECT_EQ(shape.Bounds, QRect(200, 200, 100, 60));
        } else {
            EXPECT_TRUE(form->TextBox()->isVisible());
        }
        if (c.tool == DrawStyle::Arrow) {
            // The bounds are the same for either direction of the drag, so the points are compared
            // as well: first the press, then the release.
            const auto& arrow = static_cast<const ArrowShape&>(shape);
            EXPECT_EQ(arrow.Points[0], QPoint(200, 200));
            EXPECT_EQ(arrow.Points[1], QPoint(300, 260));
        }
        if (c.tool == DrawStyle::Line) {
            EXPECT_EQ(static_cast<const CurveShape&>(shape).Points.size(), 3u); // the press and two moves
        }
        TearDown();
    }
}

// Every pixel a wide pen paints beyond the selection's margin, during the drag and after its
// release, lies in a repainted area: nothing of the shape or of the old rubber band stays cut off.
TEST_F(ScreenClipFormTest, WideShapesAlongTheEdgeAreRepaintedWhole) {
    for (const DrawStyle tool : {DrawStyle::Rectangle, DrawStyle::Arrow, DrawStyle::Line}) {
        SCOPED_TRACE(static_cast<int>(tool));
        SetUp();
        Show();
        Select();
        ChooseTool(*form, tool);
        // A pen of 100 reaches 50 pixels to each side of its line. A shape begun at x 102 thus
        // paints to about x 52, far left of the selection's edge at x 100.
        form->Toolbar()->WidthComboBox()->setEditText(QStringLiteral("100"));
        ASSERT_EQ(form->Toolbar()->LineWidth(), 100.0f);
        // Starts from a full render, and the requests made so far are dropped because that render
        // already holds their result.
        QImage shown = Rendered();
        form->repaints->clear();
        Move({102, 150});
        Press({102, 150});
        // The last move goes back to the left, so the area the rubber band leaves has to be
        // repainted as well as the one it enters.
        for (const QPoint p : {QPoint(150, 250), QPoint(300, 380), QPoint(250, 390)}) {
            Move(p);
            EXPECT_EQ(StalePixels(shown), 0) << p.x() << ", " << p.y();
        }
        Release({250, 390});
        ASSERT_EQ(form->GetShapeHistory().Count(), 1);
        EXPECT_EQ(StalePixels(shown), 0) << "after the release";
        TearDown();
    }
}

// The size label is pushed inside the desktop at its right edge, away from the selection's
// margin; it is repainted wherever it goes, and where it was once the drag ends.
TEST_F(ScreenClipFormTest, SizeLabelPushedInsideTheDesktopIsRepainted) {
    Show();
    // Ends 10 pixels short of the desktop's right edge, which leaves the size label little room.
    Drag({600, 100}, {990, 450});
    ASSERT_EQ(form->SelectionRectangle(), QRect(600, 100, 390, 350));
    QImage shown = Rendered();
    form->repaints->clear();
    Move({600, 275});
    ASSERT_EQ(form->ActiveSizeGrip(), SizeGrip::Left);
    Press({600, 275});
    // The right edge stays at 990 while the left grip moves, so the selection shrinks from 90 to
    // 30 pixels in steps of 3. After each step the label's old place has to be clean again.
    for (int x = 900; x <= 960; x += 3) {
        Move({x, 275});
        EXPECT_EQ(StalePixels(shown), 0) << x;
    }
    EXPECT_EQ(form->SelectionRectangle(), QRect(960, 100, 30, 350));
    Release({960, 275});
    EXPECT_EQ(StalePixels(shown), 0) << "after the release";
}

// A right press during a drawing drag ends the drag with no shape before its release opens the
// menu: the menu does not inherit a held pointer, and no later click commits from the old press.
TEST_F(ScreenClipFormTest, RightPressDuringADrawingDragEndsItWithoutAShape) {
    Show();
    Select();
    ChooseTool(*form, DrawStyle::Rectangle);
    Move({200, 200});
    Press({200, 200});
    Move({300, 300});
    // The left button is still down here, with a rubber band from (200, 200) to (300, 300).
    Press({300, 300}, Qt::RightButton);
    EXPECT_FALSE(form->IsPointerConfined());
    form->repaints->clear();
    Move({320, 320});
    EXPECT_TRUE(form->repaints->isEmpty()) << "no rubber band follows the pointer";
    Release({320, 320}, Qt::RightButton);
    EXPECT_TRUE(form->ContextMenu()->isVisible());
    form->ContextMenu()->hide();
    // The left button's release comes late, after its drag has been ended, and must not add a
    // shape.
    Release({320, 320});
    EXPECT_EQ(form->GetShapeHistory().Count(), 0);
    Click({400, 350});
    ASSERT_EQ(form->GetShapeHistory().Count(), 1);
    // Had the press at (200, 200) still counted, these bounds would start there instead of at the
    // click.
    EXPECT_EQ(form->GetShapeHistory().Shapes().back()->Bounds, QRect(400, 350, 1, 1))
        << "from this click alone";
}

TEST_F(ScreenClipFormTest, ToolEdgeCases) {
    Show();
    Select();

    // A click with Rectangle leaves a 1 x 1 shape; with Line nothing, and no point behind.
    ChooseTool(*form, DrawStyle::Rectangle);
    Click({150, 150});
    ASSERT_EQ(form->GetShapeHistory().Count(), 1);
    EXPECT_EQ(form->GetShapeHistory().Shapes().back()->Bounds, QRect(150, 150, 1, 1));
    ChooseTool(*form, DrawStyle::Line);
    Click({160, 160});
    EXPECT_EQ(form->GetShapeHistory().Count(), 1);
    Drag({200, 200}, {240, 220});
    ASSERT_EQ(form->GetShapeHistory().Count(), 2);
    // A point left behind by the click at (160, 160) would come first here.
    EXPECT_EQ(static_cast<const CurveShape&>(*form->GetShapeHistory().Shapes().back()).Points.front(),
              QPoint(200, 200));

    // A stroke begun outside the selection draws nothing.
    Drag({50, 50}, {300, 300});
    EXPECT_EQ(form->GetShapeHistory().Count(), 2);

    // Every tool change brings the colour back to red.
    form->GetStylePanel()->SetSelectedColor(Qt::blue);
    ChooseTool(*form, DrawStyle::Ellipse);
    // Blue was set just before, so red can only come from the change of tool.
    EXPECT_EQ(form->GetStylePanel()->SelectedColor(), QColor(Qt::red));

    // Choosing a tool while resting on the inside draws instead of moving the selection.
    ChooseTool(*form, DrawStyle::Ellipse); // none
    // Drawn shapes turn the grips off, and the next lines need the pointer to rest on the grip
    // that moves the selection.
    form->GetShapeHistory().Clear();
    Move({300, 300});
    ASSERT_EQ(form->ActiveSizeGrip(), SizeGrip::All);
    // The tool is chosen with no move in between, so the grip found before is still the current
    // one when the drag begins.
    ChooseTool(*form, DrawStyle::Blur);
    Drag({300, 300}, {350, 350});
    // A drag taken as a move would have put the selection at (150, 150).
    EXPECT_EQ(form->SelectionRectangle(), QRect(100, 100, 400, 300));
    EXPECT_EQ(form->GetShapeHistory().Count(), 1);
}

TEST_F(ScreenClipFormTest, DoubleClickThatAcceptsLeavesNoShapeOfItsFirstClick) {
    for (DrawStyle tool : {DrawStyle::Rectangle, DrawStyle::Text}) {
        SCOPED_TRACE(static_cast<int>(tool));
        SetUp();
        Show();
        Select();
        ChooseTool(*form, tool);
        Drag({150, 150}, {250, 250});
        ASSERT_EQ(form->GetShapeHistory().Count(), 1);
        // The first of the two clicks can draw a shape of its own before the second one accepts.
        DoubleClick({300, 300});
        EXPECT_EQ(form->DialogResult(), DialogResult::OK);
        TearDown();
    }
    // What the double click's first click drew is gone before the result is made; the shape
    // drawn before it stays, also a text typed and committed before. Checked by looking at the
    // history as the close runs.
    struct Probe : QObject {
        ScreenClipForm* form = nullptr;
        // Stays -1 if no close event comes, so a close that did not run cannot pass for an empty
        // history.
        int count = -1;
        // Returns false for each event, so the form handles them all as if no filter were there.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Close)
                count = form->GetShapeHistory().Count();
            return false;
        }
    };
    struct Case {
        DrawStyle tool;
        const char* typed; // committed into the earlier shape by a click elsewhere
    };
    for (const Case& c : {Case{DrawStyle::Rectangle, nullptr}, Case{DrawStyle::Text, "kept"}}) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        SetUp();
        Show();
        Select();
        ChooseTool(*form, c.tool);
        Drag({150, 150}, {250, 250});
        if (c.typed) {
            form->TextBox()->insertPlainText(QString::fromLatin1(c.typed));
            // A press outside the selection commits the text without drawing anything, so the
            // history still holds one shape.
            Click({50, 50});
            ASSERT_FALSE(form->TextBox()->isVisible());
        }
        ASSERT_EQ(form->GetShapeHistory().Count(), 1);
        // The double click is sent in two parts, so that the shape of its first click can be seen
        // in the history before the second part takes it away.
        Click({300, 300});
        ASSERT_EQ(form->GetShapeHistory().Count(), 2);
        Probe probe;
        probe.form = form.get();
        form->installEventFilter(&probe);
        Mouse(QEvent::MouseButtonDblClick, {300, 300});
        // One is left of the two: the earlier shape stayed and the click's shape was gone when the
        // form closed.
        EXPECT_EQ(probe.count, 1);
        EXPECT_EQ(form->DialogResult(), DialogResult::OK);
        // Removed before TearDown, so the probe gets no events while the form is being destroyed.
        form->removeEventFilter(&probe);
        TearDown();
    }
}

TEST_F(ScreenClipFormTest, TextIsTypedCommittedAndDropped) {
    Show();
    Select();
    ChooseTool(*form, DrawStyle::Text);
    // The form uses the same box for each text, so this pointer serves the whole test.
    TextInputBox* box = form->TextBox();

    // A click opens a box with no area over the 1 x 1 rectangle it made: nothing shows yet.
    Click({200, 200});
    ASSERT_TRUE(box->isVisible());
    // A 1 x 1 rectangle taken in by a pixel on each side has no area left.
    EXPECT_TRUE(box->geometry().isEmpty());
    ASSERT_EQ(form->GetShapeHistory().Count(), 1);
    // Refers to the shape inside the history, so the checks below see its bounds change as the
    // text is typed, without a new lookup.
    const auto& pending = static_cast<const TextShape&>(*form->GetShapeHistory().Shapes().back());
    EXPECT_EQ(pending.TextInfo.Bounds(), QRect(200, 200, 1, 1));
    // What is typed there shows: the box grows with its text from its corner, the waiting shape
    // with it.
    box->insertPlainText(QStringLiteral("hello"));
    EXPECT_EQ(box->pos(), QPoint(201, 201));
    EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(QStringLiteral("hello")));
    EXPECT_GE(box->height(), box->fontMetrics().height());
    // The shape is a pixel larger than the box on each side, the same margin a box has inside a
    // dragged rectangle.
    EXPECT_EQ(pending.TextInfo.Bounds(), box->geometry().adjusted(-1, -1, 1, 1));
    EXPECT_EQ(pending.Bounds, pending.TextInfo.Bounds());
    const QRect typedArea = pending.TextInfo.Bounds();
    // Emitting the swatch's signal stands for a click on it. The colour must reach the text that
    // is still being typed.
    emit form->GetStylePanel()->PaletteSwatches()[0]->Clicked();
    const QColor picked = form->GetStylePanel()->SelectedColor();
    // Text starts out red, so with red picked the next check would prove nothing.
    ASSERT_NE(picked, QColor(Qt::red));
    EXPECT_EQ(box->TextColor(), picked);

    // A left press anywhere commits and opens no new box.
    Click({50, 50});
    EXPECT_FALSE(box->isVisible());
    ASSERT_EQ(form->GetShapeHistory().Count(), 1);
    const auto& text = static_cast<const TextShape&>(*form->GetShapeHistory().Shapes().back());
    EXPECT_TRUE(text.TextInfo.Committed());
    EXPECT_EQ(text.TextInfo.Text(), QStringLiteral("hello"));
    EXPECT_EQ(text.Color(), picked);
    // Committing must not move or resize the text from where it was typed.
    EXPECT_EQ(text.TextInfo.Bounds(), typedArea);
    const QImage shown = Rendered().copy(typedArea);
    // Counts the pixels that are no longer the plain screen grey; the few asked for allow for any
    // font.
    EXPECT_GT(shown.width() * shown.height() - testing_support::PixelsOf(shown, kScreen.rgb()), 5)
        << "the committed text does not show";

    // A drag: the box lies inside the dragged rectangle, a pixel from each side, and the shape
    // over the rectangle itself. Left empty, it leaves no shape.
    Drag({250, 250}, {400, 300});
    ASSERT_TRUE(box->isVisible());
    // The dragged rectangle (250, 250, 150, 50) less a pixel on each side.
    EXPECT_EQ(box->geometry(), QRect(251, 251, 148, 48));
    EXPECT_EQ(form->GetShapeHistory().Count(), 2);
    EXPECT_EQ(static_cast<const TextShape&>(*form->GetShapeHistory().Shapes().back()).TextInfo.Bounds(),
              QRect(250, 250, 150, 50));
    box->insertPlainText(QStringLiteral("x"));
    EXPECT_EQ(box->geometry(), QRect(251, 251, 148, 48)) << "a box the user sized keeps its size";
    box->clear();
    Click({300, 280});
    EXPECT_FALSE(box->isVisible());
    // Just the committed text is left; the press that closed the empty box also took its waiting
    // shape away.
    EXPECT_EQ(form->GetShapeHistory().Count(), 1);

    // Ctrl+Z while typing takes back the pending shape with its box and text, so nothing stays
    // on the screen that the image would not hold; the committed text before it stays.
    Drag({250, 250}, {400, 300});
    box->setFocus();
    box->insertPlainText(QStringLiteral("lost"));
    // Sent to the box, which could undo its own typing with the same key; here the key must take
    // back the whole text shape.
    Key(box, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(box->isVisible()) << "the box stayed open after its text was taken back";
    EXPECT_TRUE(box->toPlainText().isEmpty());
    ASSERT_EQ(form->GetShapeHistory().Count(), 1);
    EXPECT_EQ(static_cast<const TextShape&>(*form->GetShapeHistory().Shapes().back()).TextInfo.Text(),
              QStringLiteral("hello"));
}

TEST_F(ScreenClipFormTest, CtrlZFromTheWidthBoxUndoesOnceAndEscapeThereDoesNotClose) {
    Show();
    Select();
    ChooseTool(*form, DrawStyle::Rectangle);
    Drag({150, 150}, {200, 200});
    Drag({250, 250}, {300, 300});
    // The line edit inside the combo box is the widget that gets the keys typed there.
    QLineEdit* width = form->Toolbar()->WidthComboBox()->lineEdit();
    width->setFocus();
    Key(width, Qt::Key_Z, Qt::ControlModifier);
    // Two shapes were drawn, so one left means that the key was acted on once; if both the box and
    // the editor had undone, none would be left.
    EXPECT_EQ(form->GetShapeHistory().Count(), 1);
    Key(width, Qt::Key_Escape);
    EXPECT_EQ(form->DialogResult(), DialogResult::None);
    EXPECT_TRUE(form->isVisible());

    // The same from the open text box: Escape is the box's, Ctrl+Z takes the pending text.
    ChooseTool(*form, DrawStyle::Text);
    Drag({300, 300}, {400, 350});
    TextInputBox* box = form->TextBox();
    ASSERT_TRUE(box->isVisible());
    ASSERT_EQ(form->GetShapeHistory().Count(), 2);
    box->setFocus();
    ASSERT_EQ(form->focusWidget(), box);
    Key(box, Qt::Key_Escape);
    EXPECT_EQ(form->DialogResult(), DialogResult::None);
    EXPECT_TRUE(form->isVisible());
    Key(box, Qt::Key_Z, Qt::ControlModifier);
    // Only the text still being typed is gone; the rectangle drawn before it stays.
    EXPECT_EQ(form->GetShapeHistory().Count(), 1);
    EXPECT_FALSE(box->isVisible());

    // Once the editor holds the focus again, Escape cancels.
    form->setFocus();
    Key(form.get(), Qt::Key_Escape);
    EXPECT_EQ(form->DialogResult(), DialogResult::Cancel);
}

TEST_F(ScreenClipFormTest, ToolbarAndStylePanelPlacement) {
    Show();
    struct Case {
        QPoint from, to;
        DrawToolsDockStyle dock;
    };
    const int h = form->Toolbar()->height();
    // The middle case leaves h + 41 pixels below the selection. The toolbar with its gap of 2
    // would fit there, yet the dock must be Top. The last case takes the full height of the
    // desktop, so there is room neither above nor below, and the dock is BottomUp.
    const std::vector<Case> cases = {
        {{100, 100}, {500, 400}, DrawToolsDockStyle::Bottom},
        {{100, 100}, {500, kDesktop.height() - h - 2 - 39}, DrawToolsDockStyle::Top},
        {{500, 0}, {900, kDesktop.height()}, DrawToolsDockStyle::BottomUp},
    };
    for (const Case& c : cases) {
        Drag(c.from, c.to);
        const QRect s = form->SelectionRectangle();
        SCOPED_TRACE(s.y());
        const QRect bar = form->Toolbar()->geometry();
        EXPECT_EQ(form->Toolbar()->DockStyle(), c.dock);
        // The toolbar's right end lies 2 pixels inside the selection's right edge.
        EXPECT_EQ(bar.x(), s.x() + s.width() - bar.width() - 2);
        ChooseTool(*form, DrawStyle::Rectangle);
        const QRect panel = form->GetStylePanel()->geometry();
        EXPECT_EQ(panel.x(), bar.x());
        // The panel goes on the toolbar's far side with a gap of 2: below it when docked at the
        // bottom, above it for the two other docks.
        if (c.dock == DrawToolsDockStyle::Bottom) {
            EXPECT_EQ(panel.y(), bar.y() + bar.height() + 2);
        } else {
            EXPECT_EQ(panel.y() + panel.height() + 2, bar.y());
        }
        // The same editor serves all the cases, so it has to be back to choosing before the next
        // drag; a right release outside the selection does that.
        Release({5, 5}, Qt::RightButton); // clear
        ASSERT_FALSE(form->HasSelection());
    }
}

TEST_F(ScreenClipFormTest, ModesSelectTheWholeDesktopOrTheLoadedImage) {
    form->SetFullScreenMode(true);
    Show();
    // The selection is not expected at once after showing, so it is waited for.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return form->HasSelection(); }));
    EXPECT_EQ(form->SelectionRectangle(), QRect(QPoint(0, 0), kDesktop));
    const QRect bar = form->Toolbar()->geometry();
    EXPECT_EQ(bar.center(), QRect(QPoint(0, 0), kDesktop).center()) << "centred on the primary monitor";
    EXPECT_EQ(form->Toolbar()->DockStyle(), DrawToolsDockStyle::Bottom);
    TearDown();

    // An image half off the left edge is scaled into its whole rectangle; the visible part is selected.
    SetUp();
    // Red on the left half and blue on the right, so one pixel tells which part of the image
    // landed where.
    QImage halves(200, 100, QImage::Format_RGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    // Covers x from -100 to 99. The red half falls off the desktop, and the blue half fills
    // columns 0 to 99, which become the selection.
    form->LoadImage(halves, QRect(-100, 0, 200, 100));
    EXPECT_TRUE(form->HasSelection());
    EXPECT_EQ(form->SelectionRectangle(), QRect(0, 0, 100, 100));
    EXPECT_EQ(form->screenImage.pixel(50, 50), qRgb(0, 0, 255));
    // Lies to the right of the loaded image, where the screen must stay as it was.
    EXPECT_EQ(form->screenImage.pixel(150, 50), kScreen.rgb());
    TearDown();

    SetUp();
    // The rectangle ends at x -300 and y -400, so no part of it is on the desktop: nothing is
    // selected and the screen image is not touched.
    form->LoadImage(halves, QRect(-500, -500, 200, 100));
    EXPECT_FALSE(form->HasSelection());
    EXPECT_TRUE(form->SelectionRectangle().isEmpty());
    EXPECT_EQ(form->screenImage.pixel(0, 0), kScreen.rgb());
}

TEST_F(ScreenClipFormTest, DragMovesRepaintOnlyTheChangedArea) {
    Show();
    Press({100, 100});
    Move({500, 400});
    // Drops the requests of the first large move, so that just the step of 10 pixels is judged.
    form->repaints->clear();
    Move({510, 410});
    // The selection's change, and the lens that follows the pointer from its old place to the new.
    const QRect change =
        SelectionGeometry::SelectionChangeRectangle(QRect(100, 100, 400, 300), QRect(100, 100, 410, 310));
    // The bounds are read after the move. The lens followed the pointer by (10, 10), so its old
    // place begins 10 pixels further up and left; one spare pixel on each side makes that -11 and
    // +1.
    const QRect lens = form->magnifier->InvalidateBounds().adjusted(-11, -11, 1, 1);
    // Without this an empty list would pass the loop with nothing checked.
    ASSERT_FALSE(form->repaints->isEmpty());
    for (const QRect& r : *form->repaints) {
        SCOPED_TRACE(r.width());
        // Each request has to lie wholly in one of the two areas, so a single rectangle spanning
        // both fails as well.
        EXPECT_TRUE(change.contains(r) || lens.contains(r)) << "a repaint beyond what changed";
    }
}

// --- painting ---------------------------------------------------------------------------------

QColor Shaded(QColor under) {
    // Black at alpha 50 over an opaque pixel.
    const auto f = [](int c) { return c * (255 - 50) / 255; };
    // For the screen's 200 this gives 200 * 205 / 255 = 160 in each channel.
    return QColor(f(under.red()), f(under.green()), f(under.blue()));
}

bool Near(QRgb a, QColor b, int tolerance = 2) {
    // Each channel has to be close on its own. The tolerance takes up rounding in the blending,
    // and alpha is not compared.
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

TEST_F(ScreenClipFormTest, PaintsShadeByCaptureShapeFrameAndGrips) {
    struct Case {
        CaptureShapes shape;
        // The corner is sampled at (110, 110), just inside the selection, and the centre at (300,
        // 250). An ellipse leaves the corner outside itself, and with FreeForm even the centre is
        // shaded.
        bool cornerShaded, centreShaded;
    };
    for (const Case& c :
         {Case{CaptureShapes::Rectangle, false, false}, Case{CaptureShapes::Ellipse, true, false},
          Case{CaptureShapes::FreeForm, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.shape));
        SetUp();
        form->CaptureShape = c.shape;
        Select();
        const QImage image = Rendered();
        // Far outside the selection, so shaded for each capture shape.
        EXPECT_TRUE(Near(image.pixel(50, 600), Shaded(kScreen)));
        EXPECT_EQ(Near(image.pixel(110, 110), Shaded(kScreen)), c.cornerShaded);
        EXPECT_EQ(Near(image.pixel(300, 250), Shaded(kScreen)), c.centreShaded);
        if (!c.centreShaded) {
            EXPECT_TRUE(Near(image.pixel(300, 250), kScreen));
        }
        // The frame: white and black dashes on the left column and just outside the right edge.
        for (int x : {100, 500}) {
            // Rows 120 to 229 lie between the grips centred at y 100 and y 250. Each of these 110
            // pixels has to be white or black, so a blurred frame line, with greys in it, fails
            // the sum.
            int white = 0, black = 0;
            for (int y = 120; y < 230; ++y) {
                const QRgb p = image.pixel(x, y);
                white += Near(p, Qt::white, 10);
                black += Near(p, Qt::black, 10);
            }
            EXPECT_GT(white, 20) << x;
            EXPECT_GT(black, 20) << x;
            EXPECT_EQ(white + black, 110) << x;
        }
        // The grips: white discs with a black rim, centred on corners and midpoints.
        EXPECT_TRUE(Near(image.pixel(300, 100), Qt::white, 10));
        EXPECT_TRUE(Near(image.pixel(500, 400), Qt::white, 10));
        // Five pixels above the centre of the top grip, which is on its black rim.
        EXPECT_LT(qRed(image.pixel(300, 95)), 100);
        if (c.shape == CaptureShapes::Ellipse) {
            EXPECT_GT(qRed(image.pixel(100, 250)), 150) << "red ellipse at the left midpoint";
        }
        TearDown();
    }
}

TEST_F(ScreenClipFormTest, DragFillsTheSelectionAtAlpha90) {
    // The button stays down until the release further on, so the first render shows the drag still
    // running.
    Press({100, 100});
    Move({500, 400});
    const QColor back = form->ColorTable().BackColor();
    EXPECT_EQ(back, QColor(227, 239, 255)) << "the default table's back colour";
    // With the back colour (227, 239, 255) over the grey 200 this gives (209, 213, 219): for red,
    // (227 * 90 + 200 * 165) / 255 = 209.
    const auto blend = [](int over, int under) { return (over * 90 + under * (255 - 90)) / 255; };
    const QColor expected(blend(back.red(), kScreen.red()), blend(back.green(), kScreen.green()),
                          blend(back.blue(), kScreen.blue()));
    EXPECT_TRUE(Near(Rendered().pixel(300, 250), expected))
        << QColor(Rendered().pixel(300, 250)).name().toStdString();
    Release({500, 400});
    EXPECT_TRUE(Near(Rendered().pixel(300, 250), kScreen)) << "the fill ends with the drag";
}

TEST_F(ScreenClipFormTest, WhiteboardPaintsShapesStraightOverTheDesktop) {
    form->SetWhiteboardMode(true);
    Show();
    ASSERT_TRUE(testing_support::WaitUntil([&] { return form->HasSelection(); }));
    EXPECT_EQ(form->SelectionRectangle(), QRect(QPoint(0, 0), kDesktop));
    ChooseTool(*form, DrawStyle::Rectangle);
    Drag({100, 100}, {300, 300});
    ASSERT_EQ(form->GetShapeHistory().Count(), 1);
    form->Toolbar()->hide();
    form->GetStylePanel()->hide();
    const QImage image = Rendered();
    EXPECT_TRUE(Near(image.pixel(50, 50), kScreen)) << "no shade";
    // With the whole desktop selected, the frame's left line would run down column 0.
    EXPECT_TRUE(Near(image.pixel(0, 300), kScreen)) << "no frame";
    // The dragged rectangle's left side runs down column 100; the wide tolerance allows for
    // antialiasing.
    EXPECT_TRUE(Near(image.pixel(100, 200), Qt::red, 40)) << "the rectangle";
}

TEST_F(ScreenClipFormTest, CrosshairStaysOnItsPixelRowInTheAntialiasedEditor) {
    Show();
    Move({300, 300});
    ASSERT_TRUE(form->crosshair->Visible());
    // The line covers row 300 alone, with the halo on the rows beside it.
    const QImage image = Rendered();
    // Sampled in column 100, well away from the pointer at x 300 and what is drawn around it.
    const int line = qGray(image.pixel(100, 300));
    // The rows on both sides must be equally bright. A line placed between two pixel rows would
    // spread over one neighbour more than the other.
    EXPECT_NEAR(qGray(image.pixel(100, 299)), qGray(image.pixel(100, 301)), 1);
    EXPECT_GT(qGray(image.pixel(100, 299)), qGray(kScreen.rgb()));
    // More than 60 darker than the screen's 200, so below 140; a line spread over two rows would
    // be paler.
    EXPECT_LT(line, qGray(kScreen.rgb()) - 60);
    // Two rows from the line the screen is untouched, so the halo is one pixel wide.
    EXPECT_EQ(qGray(image.pixel(100, 298)), qGray(kScreen.rgb()));
}

TEST_F(ScreenClipFormTest, HoveredWindowIsLeftBrightAndTheRestShaded) {
    AddWindows(*form);
    Show();
    Move({620, 120});
    // The bright area is checked only when the glide has ended, because until then the highlight
    // does not yet cover the whole window.
    ASSERT_TRUE(testing_support::WaitUntil(
        [&] { return form->WindowHighlight->Bounds() == QRect(600, 100, 300, 300); }));
    const QImage image = Rendered();
    // Inside the top-level window but below its child, which ends at y 250, so the whole window is
    // bright and not just the child's area.
    EXPECT_TRUE(Near(image.pixel(750, 300), kScreen));
    EXPECT_TRUE(Near(image.pixel(300, 500), Shaded(kScreen)));
}

} // namespace
