// The standalone whiteboard driven by synthetic pointer events on the offscreen platform: the
// tools, text input, Undo and the once-only Clear, the ways out, and Save.
#include "OverlayTestSupport.h"
#include "PointerEvents.h"
#include "ScreenClipFormTestSupport.h"
#include "tests/support/RecordingMessages.h"
#include "tests/support/Wait.h"

#include "capture/Resources.h"
#include "capture/editor/TextInputBox.h"
#include "capture/shapes/ArrowShape.h"
#include "capture/shapes/BlurShape.h"
#include "capture/shapes/CurveShape.h"
#include "capture/shapes/EllipseShape.h"
#include "capture/shapes/HighlightShape.h"
#include "capture/shapes/RectangleShape.h"
#include "capture/shapes/ShapeHistory.h"
#include "capture/shapes/TextShape.h"
#include "capture/toolbar/ColorSwatch.h"
#include "capture/toolbar/DrawToolbar.h"
#include "capture/toolbar/StylePanel.h"
#include "capture/toolbar/ToolStrip.h"
#include "capture/toolbar/ToolStripItem.h"
#include "capture/whiteboard/WhiteboardForm.h"
#include "platform/forms/MessageHelper.h"
#include "platform/x11/ScreenCapture.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QToolTip>
#include <gtest/gtest.h>

#include <optional>
#include <typeindex>

using namespace capture;
using capture::testing::ToolButtonName;
using platform::drawing::ImageFormat;
using platform::forms::DialogResult;
using platform::x11::Monitor;
using platform::x11::ScreenCapture;

namespace {

// Expected positions derive from this size, such as the toolbar's left edge at 1000 - 500 - 350 =
// 150.
constexpr QSize kDesktop(1000, 700);

// The ways-out table drives the fixture from lambdas, so its members are public.
class WhiteboardFormTest : public ::testing::Test, public capture::testing::PointerEvents {
public:
    // The monitor override comes before the form is built, so the form is laid out for kDesktop
    // and not for the machine's own screen. Some tests call TearDown and SetUp themselves to get a
    // new window in the middle of a test.
    void SetUp() override {
        ScreenCapture::SetMonitorsForTesting(
            QList<Monitor>{{QRect(QPoint(0, 0), kDesktop), QRect(QPoint(0, 0), kDesktop), true}});
        form = std::make_unique<WhiteboardForm>();
        // A desktop whose every pixel differs from its neighbours, so a stray or missing shape shows.
        for (int y = 0; y < form->screenImage.height(); ++y)
            for (int x = 0; x < form->screenImage.width(); ++x)
                form->screenImage.setPixel(x, y, qRgb(x % 251, y % 241, (x + y) % 239));
        // The lambda stands in for the save dialog and reads choice when it is called, so a test
        // can set the answer long after this line.
        form->SetServices({[this](QWidget*) { return choice; }, &messages});
        form->show();
        QCoreApplication::processEvents();
    }
    // The form goes first, while the override still stands; nullopt then lifts the override, which
    // would otherwise carry over into later tests. The recorded messages and choice are not reset
    // here, so they survive a restart by hand.
    void TearDown() override {
        form.reset();
        ScreenCapture::SetMonitorsForTesting(std::nullopt);
    }

    // The stop halfway gives the stroke a provisional end first, so a shape's final bounds must
    // come from the last point: {10, 10} to {50, 50} passes {30, 30}.
    void Drag(QPoint from, QPoint to) {
        Press(from);
        Move((from + to) / 2);
        Move(to);
        Release(to);
    }
    // Goes through the toolbar's button, so the toolbar and the form have to agree on the tool as
    // they do for a user.
    void ChooseTool(DrawStyle tool) {
        form->Toolbar()->Strip().Item(QString::fromLatin1(ToolButtonName(tool)))->PerformClick();
    }
    // The events carry text but key code 0, and go straight to the text box, whether or not it has
    // the focus.
    void Type(const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(form->TextBox(), &press);
        }
    }
    // findChild returns null when no action has the name, so names passed here must match the
    // object names listed in the layout test.
    QAction* MenuItem(const char* name) const { return form->ContextMenu()->findChild<QAction*>(name); }
    // A text still being typed counts too: its shape is in the history from the moment its box
    // opens.
    int Shapes() { return form->GetShapeHistory().Count(); }
    // Needs a history that isn't empty, so tests check the count before they call this.
    const DrawingShape& Newest() { return *form->GetShapeHistory().Shapes().back(); }

    // Declared before messages, so it would be destroyed after them. TearDown resets it
    // explicitly, and the form never outlives the recorder it points to.
    std::unique_ptr<WhiteboardForm> form;
    testing_support::RecordingMessages messages;
    std::optional<ClipOutputs::SaveChoice> choice;

protected:
    // Looked up for each event, so the pointer helpers follow the form when a test rebuilds it.
    QWidget* PointerTarget() const override { return form.get(); }
};

TEST_F(WhiteboardFormTest, LaysOutToolbarPanelMenuAndTip) {
    EXPECT_TRUE(form->Toolbar()->isVisible());
    EXPECT_EQ(form->Toolbar()->geometry(), QRect(kDesktop.width() - 500 - 350, 50, 500, 30));
    EXPECT_EQ(form->Toolbar()->DockStyle(), DrawToolsDockStyle::Bottom);
    EXPECT_FALSE(form->GetStylePanel()->isVisible());
    EXPECT_FALSE(form->TextBox()->isVisible());
    // The tip waits for the window to be active.
    form->activateWindow();
    EXPECT_TRUE(testing_support::WaitUntil([] { return QToolTip::isVisible(); }));
    EXPECT_EQ(QToolTip::text(), Resources::ToolTipStartWhiteboard());

    // Comparing addresses proves that toolbar and panel share the form's own table and don't hold
    // equal copies.
    const auto table = std::make_shared<const ClipColorTable>();
    form->SetColorTable(table);
    EXPECT_EQ(&form->ColorTable(), table.get());
    EXPECT_EQ(&form->Toolbar()->ColorTable(), table.get());
    EXPECT_EQ(&form->GetStylePanel()->ColorTable(), table.get());

    // Separators become "-", so the grouping of the entries is checked along with their order.
    QStringList order;
    for (const QAction* action : form->ContextMenu()->actions())
        order << (action->isSeparator() ? QStringLiteral("-") : action->objectName());
    EXPECT_EQ(order, (QStringList{"undoMenuItem", "clearMenuItem", "-", "acceptMenuItem", "saveMenuItem", "-",
                                  "exitMenuItem"}));

    // The panel opens 2 pixels under the toolbar, text mode wider.
    struct Case {
        DrawStyle tool;
        bool panel;
        int width;
    };
    // The order of rows matters: Rectangle to Text changes the width of a panel that is already
    // open, and the tools without a panel come between others, so it must both close and open
    // again.
    const Case cases[] = {
        {DrawStyle::Rectangle, true, StylePanel::kLineModeWidth},
        {DrawStyle::Text, true, StylePanel::kTextModeWidth},
        {DrawStyle::Blur, false, 0},
        {DrawStyle::Line, true, StylePanel::kLineModeWidth},
        {DrawStyle::Highlight, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToolButtonName(c.tool));
        ChooseTool(c.tool);
        ASSERT_EQ(form->GetStylePanel()->isVisible(), c.panel);
        if (c.panel) {
            // The panel shares the toolbar's left edge, 150, and its top is 50 + 30 + 2 = 82.
            EXPECT_EQ(form->GetStylePanel()->geometry(), QRect(150, 82, c.width, StylePanel::kHeight));
        }
    }
}

TEST_F(WhiteboardFormTest, EachToolTurnsPressMoveReleaseIntoItsShape) {
    struct Case {
        const char* name;
        DrawStyle tool;
        QPoint from, to;
        std::optional<std::type_index> kind; // none: nothing committed
        QRect bounds;
    };
    // All rows run in one window, so shapes pile up and a leftover of one row can show in the
    // next. A click with Line commits nothing, while a click with Rectangle leaves a 1 by 1 shape.
    // Dragging up and left still gives a positive size: {300, 200} to {100, 150} becomes 200 by 50
    // at {100, 150}.
    const Case cases[] = {
        {"no tool drag", DrawStyle::None, {100, 100}, {300, 200}, std::nullopt, {}},
        {"line click", DrawStyle::Line, {100, 100}, {100, 100}, std::nullopt, {}},
        {"rectangle click",
         DrawStyle::Rectangle,
         {120, 130},
         {120, 130},
         typeid(RectangleShape),
         {120, 130, 1, 1}},
        {"rectangle up-left",
         DrawStyle::Rectangle,
         {300, 200},
         {100, 150},
         typeid(RectangleShape),
         {100, 150, 200, 50}},
        {"ellipse", DrawStyle::Ellipse, {10, 20}, {60, 90}, typeid(EllipseShape), {10, 20, 50, 70}},
        {"arrow", DrawStyle::Arrow, {400, 300}, {350, 350}, typeid(ArrowShape), {350, 300, 50, 50}},
        {"line", DrawStyle::Line, {500, 100}, {600, 160}, typeid(CurveShape), {500, 100, 100, 60}},
        {"blur", DrawStyle::Blur, {50, 50}, {150, 120}, typeid(BlurShape), {50, 50, 100, 70}},
        {"highlight",
         DrawStyle::Highlight,
         {700, 400},
         {800, 430},
         typeid(HighlightShape),
         {700, 400, 100, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two Rectangle rows follow each other; the second presses no button and draws with the
        // tool still chosen.
        if (c.tool != form->Toolbar()->CurrentTool())
            ChooseTool(c.tool);
        // With no button held, a mere hover has to show the cross for a drawing tool and leave the
        // cursor alone without one.
        const Qt::CursorShape before = form->cursor().shape();
        Move(c.from);
        EXPECT_EQ(form->cursor().shape(), c.tool == DrawStyle::None ? before : Qt::CrossCursor);
        const int count = Shapes();
        Press(c.from);
        // Equal points mean a plain click, sent without any move between press and release.
        if (c.from != c.to) {
            Move((c.from + c.to) / 2);
            Move(c.to);
        }
        Release(c.to);
        if (!c.kind) {
            EXPECT_EQ(Shapes(), count);
            continue;
        }
        ASSERT_EQ(Shapes(), count + 1);
        // typeid on the reference gives the shape's real class, so a base or a sibling class
        // doesn't pass.
        EXPECT_EQ(std::type_index(typeid(Newest())), *c.kind);
        EXPECT_EQ(Newest().Bounds, c.bounds);
        // Bounds can't tell which end has the head, since both directions of this drag give the
        // same rectangle. The order of the two points does.
        if (const auto* arrow = dynamic_cast<const ArrowShape*>(&Newest())) {
            EXPECT_EQ(arrow->Points, (std::array<QPoint, 2>{c.from, c.to})) << "the head sits at the release";
        }
        if (const auto* curve = dynamic_cast<const CurveShape*>(&Newest())) {
            // The click before left no point behind.
            ASSERT_FALSE(curve->Points.empty());
            EXPECT_EQ(curve->Points.front(), c.from);
        }
    }
}

// Follows one text through its life: the drag's release opens the box and adds a pending shape, a
// left press commits it, and losing the focus ends an empty one.
TEST_F(WhiteboardFormTest, TextBoxOpensOverTheDragAndCommitsOnTheNextLeftPressOnly) {
    ChooseTool(DrawStyle::Text);
    Drag({100, 100}, {300, 160});
    ASSERT_TRUE(form->TextBox()->isVisible());
    // The box lies one pixel inside the dragged 200 by 60 rectangle on every side: 200 - 2 = 198
    // and 60 - 2 = 58. The shape itself keeps the full rectangle.
    EXPECT_EQ(form->TextBox()->geometry(), QRect(101, 101, 198, 58));
    ASSERT_EQ(Shapes(), 1);
    EXPECT_EQ(static_cast<const TextShape&>(Newest()).TextInfo.Bounds(), QRect(100, 100, 200, 60));
    Type(QStringLiteral("hello"));
    // A palette colour recolours the text being typed.
    ColorSwatch* blue = form->GetStylePanel()->PaletteSwatches()[4];
    // Emitting the swatch's signal takes the place of a click on it. The checks use the swatch's
    // own colour, so they don't depend on its exact shade.
    emit blue->Clicked();
    EXPECT_EQ(form->TextBox()->TextColor(), blue->BackColor());

    // A right press (and the menu it opens) leaves the text open.
    Click({500, 500}, Qt::RightButton);
    form->ContextMenu()->hide();
    EXPECT_TRUE(form->TextBox()->isVisible());
    EXPECT_FALSE(static_cast<const TextShape&>(Newest()).TextInfo.Committed());

    // The left press commits; its release opens the next box where it was, with no visible area:
    // a click to end a text leaves nothing new on the screen.
    Click({600, 400});
    // One committed text plus the new pending one. The click gives that one bounds of 1 by 1, and
    // taking a pixel off each side leaves the box no area.
    ASSERT_EQ(Shapes(), 2);
    const auto& first = static_cast<const TextShape&>(*form->GetShapeHistory().Shapes().front());
    EXPECT_TRUE(first.TextInfo.Committed());
    EXPECT_EQ(first.TextInfo.Text(), QStringLiteral("hello"));
    EXPECT_EQ(first.Color(), blue->BackColor());
    EXPECT_EQ(first.TextInfo.Bounds(), QRect(100, 100, 200, 60));
    EXPECT_TRUE(form->TextBox()->isVisible());
    EXPECT_EQ(form->TextBox()->pos(), QPoint(601, 401));
    EXPECT_TRUE(form->TextBox()->geometry().isEmpty());
    EXPECT_EQ(static_cast<const TextShape&>(Newest()).TextInfo.Bounds(), QRect(600, 400, 1, 1));

    // Left empty, the pending shape goes at the next commit.
    form->Toolbar()->setFocus();
    EXPECT_FALSE(form->TextBox()->isVisible());
    EXPECT_EQ(Shapes(), 1);
}

// Two shapes go by two Undos, one from the toolbar and one from the menu, and neither touches the
// right to clear. The third finds nothing and uses it up.
TEST_F(WhiteboardFormTest, UndoOnAnEmptyHistoryUsesUpTheOnlyClear) {
    ChooseTool(DrawStyle::Rectangle);
    Drag({10, 10}, {50, 50});
    Drag({60, 60}, {90, 90});
    form->Toolbar()->Strip().Item(QStringLiteral("undoButton"))->PerformClick();
    EXPECT_EQ(Shapes(), 1);
    MenuItem("undoMenuItem")->trigger();
    EXPECT_EQ(Shapes(), 0);
    EXPECT_TRUE(form->CanClearAll());

    // Nothing left to take back: this Undo is the one Clear.
    MenuItem("undoMenuItem")->trigger();
    EXPECT_FALSE(form->CanClearAll());
    EXPECT_FALSE(MenuItem("clearMenuItem")->isEnabled());
    // A new shape gives Clear something to remove; the count would fall to 0 if it still worked.
    Drag({10, 10}, {50, 50});
    MenuItem("clearMenuItem")->trigger();
    EXPECT_EQ(Shapes(), 1) << "Clear works once only";
}

// A text being typed is taken back with its box, so no text stays on the screen that no output
// would hold: by Undo, which takes the text alone, and by Clear, which takes everything.
TEST_F(WhiteboardFormTest, UndoAndClearWhileTypingTakeTheTextWithItsBox) {
    struct Case {
        const char* name;
        std::function<void(WhiteboardFormTest&)> takeBack;
        int shapesLeft;
        bool canClearAfter;
    };
    // Both rows start with a rectangle and an open text, two shapes. Undo leaves the rectangle and
    // the right to clear; Clear takes both shapes and that right.
    const Case cases[] = {
        {"undo",
         [](WhiteboardFormTest& t) { t.form->Toolbar()->Strip().Item(QStringLiteral("undoButton"))->PerformClick(); },
         1, true},
        {"clear", [](WhiteboardFormTest& t) { t.MenuItem("clearMenuItem")->trigger(); }, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseTool(DrawStyle::Rectangle);
        Drag({10, 10}, {50, 50});
        ChooseTool(DrawStyle::Text);
        Drag({100, 100}, {300, 160});
        Type(QStringLiteral("gone"));
        // The box is still open here and its text uncommitted, so the action itself has to deal
        // with both.
        c.takeBack(*this);
        EXPECT_EQ(Shapes(), c.shapesLeft);
        EXPECT_FALSE(form->TextBox()->isVisible());
        EXPECT_EQ(form->CanClearAll(), c.canClearAfter);
        // Clear works once for a window, so a used one can't serve the next row. After the last
        // row the new form is left for the fixture's own TearDown.
        TearDown(); // a fresh window for the next case
        SetUp();
    }
}

TEST_F(WhiteboardFormTest, WaysOutAndTheirResults) {
    // The reference comes from the first window but serves all later ones, as SetUp paints the
    // same pattern every time. One pixel format lets the finished images be compared with it
    // directly.
    const QImage desktop = form->screenImage.convertToFormat(QImage::Format_RGB32);
    struct Case {
        const char* name;
        std::function<void(WhiteboardFormTest&)> act;
        DialogResult result;
        // Whether the resulting image equals the untouched desktop. It is read for accepted rows;
        // a cancelled one has no image to compare.
        bool plainDesktop;
    };
    const Case cases[] = {
        {"accept without shapes", [](WhiteboardFormTest& t) { t.MenuItem("acceptMenuItem")->trigger(); },
         DialogResult::OK, true},
        {"toolbar accept after a drag",
         [](WhiteboardFormTest& t) {
             t.ChooseTool(DrawStyle::Rectangle);
             t.Drag({100, 100}, {200, 200});
             emit t.form->Toolbar()->AcceptClicked();
         },
         DialogResult::OK, false},
        {"double click takes back its first click",
         [](WhiteboardFormTest& t) {
             // The first click commits a 1 by 1 rectangle. The double click has to remove it
             // before accepting, or the image would differ from the desktop by that shape.
             t.ChooseTool(DrawStyle::Rectangle);
             t.Click({300, 300});
             t.Mouse(QEvent::MouseButtonDblClick, {300, 300});
         },
         DialogResult::OK, true},
        {"exit", [](WhiteboardFormTest& t) { t.MenuItem("exitMenuItem")->trigger(); }, DialogResult::Cancel,
         true},
        {"escape",
         [](WhiteboardFormTest& t) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QCoreApplication::sendEvent(t.form.get(), &escape);
         },
         DialogResult::Cancel, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each way out closes the window, so every row starts with a new one.
        TearDown();
        SetUp();
        // Makes sure the new window starts from the reference's pixels before the image is judged.
        // Raw rows are compared, which needs screenImage to keep its pixels in memory as RGB32
        // does.
        for (int y = 0; y < kDesktop.height(); ++y)
            ASSERT_EQ(0, memcmp(form->screenImage.constScanLine(y), desktop.constScanLine(y),
                                desktop.bytesPerLine()));
        c.act(*this);
        EXPECT_EQ(form->DialogResult(), c.result);
        EXPECT_FALSE(form->isVisible());
        // After Cancel the form offers no image at all, not even the plain desktop.
        if (c.result == DialogResult::Cancel) {
            EXPECT_TRUE(form->Image().isNull());
            continue;
        }
        ASSERT_EQ(form->Image().size(), kDesktop);
        // The flag is compared with the equality itself, so the row with a drag fails if its
        // rectangle is missing from the image.
        EXPECT_EQ(form->Image().convertToFormat(QImage::Format_RGB32) == desktop, c.plainDesktop);
    }
}

TEST_F(WhiteboardFormTest, ClicksBegunElsewhereNeitherAcceptNorDraw) {
    ChooseTool(DrawStyle::Rectangle);
    // No click came before this double click, so there is none to take back and the window stays
    // open. It counts as a press instead, and the release after it commits one 1 by 1 rectangle.
    Mouse(QEvent::MouseButtonDblClick, {300, 300});
    Release({300, 300});
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Shapes(), 1);
    // Nor does a release whose press went elsewhere draw from anywhere.
    Release({400, 400});
    EXPECT_EQ(Shapes(), 1);
}

// Uses Line because a curve collects points as it goes: points kept from the cancelled stroke
// would show at the front of the next one.
TEST_F(WhiteboardFormTest, RightPressDuringADragEndsItWithNoShape) {
    ChooseTool(DrawStyle::Line);
    Press({100, 100});
    Move({150, 120});
    // The right press arrives with the left button's stroke still under way, and must drop the
    // stroke as well as open the menu.
    Press({150, 120}, Qt::RightButton);
    Release({150, 120}, Qt::RightButton);
    form->ContextMenu()->hide();
    // The left release went to the menu; a later one and the moves draw nothing.
    Move({200, 200});
    Release({200, 200});
    EXPECT_EQ(Shapes(), 0);
    Drag({300, 300}, {400, 350});
    ASSERT_EQ(Shapes(), 1);
    EXPECT_EQ(static_cast<const CurveShape&>(Newest()).Points.front(), QPoint(300, 300))
        << "the cancelled stroke left its points behind";
}

TEST(WhiteboardFormatTest, FormatFromFileName) {
    struct Case {
        const char* name;
        ImageFormat format;
    };
    // The text after the last dot of the file name decides, in any case: archive.png.gif is a GIF.
    // A dot in a directory name doesn't count, and a missing or unlisted extension falls back to
    // BMP.
    const Case cases[] = {
        {"/tmp/a.jpg", ImageFormat::Jpeg},
        {"/tmp/a.JPG", ImageFormat::Jpeg},
        {"b.JPEG", ImageFormat::Jpeg},
        {"c.Png", ImageFormat::Png},
        {"d.gif", ImageFormat::Gif},
        {"e.bmp", ImageFormat::Bmp},
        {"clip", ImageFormat::Bmp},
        {"clip.", ImageFormat::Bmp},
        {"f.tiff", ImageFormat::Bmp},
        {"/tmp/dir.png/clip", ImageFormat::Bmp},
        {"archive.png.gif", ImageFormat::Gif},
        {"", ImageFormat::Bmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WhiteboardForm::ImageFormatFromFileName(QString::fromLatin1(c.name)), c.format);
    }
    // The extension is passed with its dot, and a null string gets the same BMP fallback.
    EXPECT_EQ(WhiteboardForm::ImageFormatFromExtension(QStringLiteral(".jpeg")), ImageFormat::Jpeg);
    EXPECT_EQ(WhiteboardForm::ImageFormatFromExtension(QString()), ImageFormat::Bmp);
}

// Reads at most the first four bytes, enough to recognise the formats tested here. A file that
// can't be opened gives an empty array, which fails against any expected signature.
QByteArray Head(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
}

TEST_F(WhiteboardFormTest, SaveWritesTheFormatItsNameNamesAndStaysOpen) {
    QTemporaryDir dir;
    ChooseTool(DrawStyle::Rectangle);
    Drag({100, 100}, {200, 200});
    struct Case {
        const char* typed;
        const char* filter;
        const char* written;
        QByteArray head;
    };
    // An extension the user typed wins over the chosen filter, so board.JPG under the PNG filter
    // is written as JPEG. A name without one takes the filter's: board becomes board.gif.
    const Case cases[] = {
        {"board.JPG", "PNG image (*.png)", "board.JPG", "\xFF\xD8"},
        {"board", "GIF image (*.gif)", "board.gif", "GIF8"},
        {"board.bmp", "PNG image (*.png)", "board.bmp", "BM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        choice = ClipOutputs::SaveChoice{dir.filePath(QString::fromLatin1(c.typed)),
                                         QString::fromLatin1(c.filter)};
        // Saves through the toolbar's menu item; the tests below use the context menu's.
        emit form->Toolbar()->SaveMenuItem()->triggered();
        // Signatures differ in length, two bytes for JPEG and BMP and four for GIF, so the head is
        // cut to the expected one.
        EXPECT_EQ(Head(dir.filePath(QString::fromLatin1(c.written))).left(c.head.size()), c.head);
    }
    EXPECT_TRUE(messages.errors.isEmpty());
    EXPECT_TRUE(messages.infos.isEmpty()) << "a good save says nothing";
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->DialogResult(), DialogResult::None);
    // Saving fills the image although the window is still open and has no result yet.
    EXPECT_EQ(form->Image().size(), kDesktop);
    EXPECT_EQ(Shapes(), 1);
}

TEST_F(WhiteboardFormTest, FailedSaveTellsWhyAndKeepsTheDrawing) {
    ChooseTool(DrawStyle::Rectangle);
    Drag({100, 100}, {200, 200});
    // The directory doesn't exist, so the save fails when writing, after the dialog has given its
    // answer.
    choice = ClipOutputs::SaveChoice{QStringLiteral("/nonexistent-dir/board.png"),
                                     QStringLiteral("PNG image (*.png)")};
    MenuItem("saveMenuItem")->trigger();
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->DialogResult(), DialogResult::None);
    EXPECT_EQ(Shapes(), 1);
    // The drawing goes on.
    Drag({300, 300}, {400, 400});
    EXPECT_EQ(Shapes(), 2);
}

TEST_F(WhiteboardFormTest, SavingOverAFileAsksFirst) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("board.png"));
    {
        // The inner block closes the file, so its content is on disk before the form looks at the
        // path.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep");
    }
    choice = ClipOutputs::SaveChoice{path, QStringLiteral("PNG image (*.png)")};
    // The recorder answers the question with this value. A refusal must leave the old bytes in
    // place.
    messages.answer = false;
    MenuItem("saveMenuItem")->trigger();
    ASSERT_EQ(messages.questions.size(), 1);
    EXPECT_EQ(Head(path), QByteArray("keep"));
    messages.answer = true;
    // The choice is still set, so the same path is offered again. The earlier answer isn't
    // remembered: a second question comes, and this time the file is replaced.
    MenuItem("saveMenuItem")->trigger();
    EXPECT_EQ(messages.questions.size(), 2);
    EXPECT_EQ(Head(path), QByteArray("\x89PNG"));
    EXPECT_TRUE(messages.errors.isEmpty());
}

} // namespace
