/*
 * Checks the integer arithmetic behind a selection on screen: drawing it, clipping it to the
 * desktop, finding and dragging its grips, and working out what to repaint. Each test feeds
 * literal rectangles and points to free functions and compares the results, so no window or event
 * loop is involved. Two forms of rectangle run through the tests: a raw one, whose width or height
 * may be zero or negative while a drag is under way, and the normalized one derived from it, which
 * is at least one pixel each way. A drag must carry the raw form from one move to the next and
 * normalize only a copy. Right and bottom edges are exclusive, that is x + width and y + height.
 */
#include "capture/editor/SelectionGeometry.h"

#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>

namespace capture {
namespace {

using namespace SelectionGeometry;

// Writes a rectangle as x, y, width and height, so that a failed comparison prints readable
// numbers. Two rectangles give the same text exactly when all four values agree, negative sizes
// included.
std::string Text(const QRect& r) {
    return QString("(%1, %2, %3, %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// A macro rather than a function, so that a failure is reported at the line of the test that used
// it.
#define EXPECT_RECT(actual, expected) EXPECT_EQ(Text(actual), Text(expected))

// A negative size means the rectangle extends left of or above its start: 50 with width -30
// becomes 20 with width 30. Zero grows to one pixel without moving the start, whereas width -1
// from 10 covers pixel 9 and so starts there.
TEST(SelectionGeometry, NormalizeRectangleFlipsAndKeepsOnePixel) {
    struct Case {
        const char* name;
        QRect raw;
        QRect expected;
    };
    const Case cases[] = {
        {"already normal", QRect(10, 20, 30, 40), QRect(10, 20, 30, 40)},
        {"negative width", QRect(50, 20, -30, 40), QRect(20, 20, 30, 40)},
        {"negative height", QRect(10, 60, 30, -40), QRect(10, 20, 30, 40)},
        {"inside out both ways", QRect(50, 60, -30, -40), QRect(20, 20, 30, 40)},
        {"zero width is one pixel wide", QRect(10, 20, 0, 40), QRect(10, 20, 1, 40)},
        {"zero height is one pixel high", QRect(10, 20, 30, 0), QRect(10, 20, 30, 1)},
        {"a point is 1 x 1", QRect(7, 8, 0, 0), QRect(7, 8, 1, 1)},
        {"width -1 starts one left", QRect(10, 20, -1, 5), QRect(9, 20, 1, 5)},
        {"negative coordinates", QRect(-5, -5, -10, 3), QRect(-15, -5, 10, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is on exact coordinates, so a result of the right size in the wrong place
        // fails too.
        EXPECT_RECT(NormalizeRectangle(c.raw), c.expected);
    }
}

// The size is the plain difference of the two points, with no extra pixel for the end point: from
// 10 to 110 is 100 wide, and from 110 back to 10 is -100. The press point stays the rectangle's
// origin whichever way the pointer goes.
TEST(SelectionGeometry, DragRectangleIsRawFromPressToPoint) {
    struct Case {
        const char* name;
        QPoint from, to;
        QRect raw, selection;
    };
    const Case cases[] = {
        {"down right", {10, 20}, {110, 70}, QRect(10, 20, 100, 50), QRect(10, 20, 100, 50)},
        {"up left", {110, 70}, {10, 20}, QRect(110, 70, -100, -50), QRect(10, 20, 100, 50)},
        {"vertical line", {5, 5}, {5, 40}, QRect(5, 5, 0, 35), QRect(5, 5, 1, 35)},
        {"click", {5, 5}, {5, 5}, QRect(5, 5, 0, 0), QRect(5, 5, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect raw = DragRectangle(c.from, c.to);
        EXPECT_RECT(raw, c.raw);
        // This holds for negative sizes as well: 110 + (-100) is 10, the point dragged to. QRect's
        // own right() would give one less, because it names the last pixel inside.
        EXPECT_EQ(ExclusiveRight(raw), c.to.x());
        EXPECT_EQ(ExclusiveBottom(raw), c.to.y());
        EXPECT_RECT(NormalizeRectangle(raw), c.selection);
    }
}

// Unlike normalizing, which would turn these into at least one pixel, this conversion rejects a
// width or height of zero or less. The off-desktop case chains two steps: screen x 2000 becomes
// client x 3920, past the client width of 3840, so clipping leaves an empty rectangle and hence no
// selection.
TEST(SelectionGeometry, RectangleWithoutAreaGivesNoSelection) {
    const QPoint origin(-1920, 0);
    const QRect client(0, 0, 3840, 1080);
    struct Case {
        const char* name;
        QRect rectangle;
        std::optional<QRect> expected;
    };
    const Case cases[] = {
        {"empty", QRect(), std::nullopt},
        {"zero width", QRect(10, 10, 0, 20), std::nullopt},
        {"zero height", QRect(10, 10, 20, 0), std::nullopt},
        {"inside out", QRect(10, 10, -5, 20), std::nullopt},
        {"wholly off the desktop", ScreenToOverlay(QRect(2000, 0, 300, 200), origin, client), std::nullopt},
        {"one pixel", QRect(3, 4, 1, 1), QRect(3, 4, 1, 1)},
        {"a window", QRect(3, 4, 500, 300), QRect(3, 4, 500, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto selection = SelectionFromRectangle(c.rectangle);
        // Must be an ASSERT: once both sides agree on having a value, the dereference of the
        // expected one below is valid too.
        ASSERT_EQ(selection.has_value(), c.expected.has_value());
        if (selection) {
            EXPECT_RECT(*selection, *c.expected);
        }
    }
}

// The origin is subtracted first and the result is then cut to the client area. For the bottom
// right case, 1800 + 1920 gives x 3720; the right edge 4020 is cut to 3840, leaving 120, and the
// bottom edge 1300 is cut to 1080, leaving 80. A rectangle that starts exactly at 3840 shares no
// pixel with the client. Nothing left must come back as a default QRect, not merely as some empty
// one.
TEST(SelectionGeometry, ScreenToOverlayOffsetsAndClips) {
    // A monitor left of the primary one: client (0, 0) is screen (-1920, 0).
    const QPoint origin(-1920, 0);
    const QRect client(0, 0, 3840, 1080);
    struct Case {
        const char* name;
        QRect screen, expected;
    };
    const Case cases[] = {
        {"left monitor's corner", QRect(-1920, 0, 100, 100), QRect(0, 0, 100, 100)},
        {"primary monitor", QRect(0, 0, 1920, 1080), QRect(1920, 0, 1920, 1080)},
        {"clipped at the bottom right", QRect(1800, 1000, 300, 300), QRect(3720, 1000, 120, 80)},
        {"clipped at the top left", QRect(-2000, -50, 200, 100), QRect(0, 0, 120, 50)},
        {"touching the right edge only", QRect(1920, 0, 50, 50), QRect()},
        {"wholly below", QRect(0, 1100, 50, 50), QRect()},
        {"empty stays empty", QRect(), QRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_RECT(ScreenToOverlay(c.screen, origin, client), c.expected);
    }
}

// Each square is 10 x 10 and starts 5 pixels before its point on the edge. The right edge is 100 +
// 41 = 141, so those squares start at 136; the middle is 100 + 41 / 2 = 120, so the top and bottom
// ones start at 115. The order is part of the result, since the comparison goes index by index.
TEST(SelectionGeometry, GripSquaresCornersFirstOnExclusiveEdges) {
    // Odd width and height: the midpoints use integer halves.
    const QRect selection(100, 200, 41, 31);
    const SizeGripSquares expected = {
        {SizeGrip::TopLeft, QRect(95, 195, 10, 10)},    {SizeGrip::TopRight, QRect(136, 195, 10, 10)},
        {SizeGrip::BottomLeft, QRect(95, 226, 10, 10)}, {SizeGrip::BottomRight, QRect(136, 226, 10, 10)},
        {SizeGrip::Top, QRect(115, 195, 10, 10)},       {SizeGrip::Bottom, QRect(115, 226, 10, 10)},
        {SizeGrip::Left, QRect(95, 210, 10, 10)},       {SizeGrip::Right, QRect(136, 210, 10, 10)},
    };
    const SizeGripSquares grips = MakeSizeGrips(selection);
    // Stops here on a different count, because the loop indexes both lists with the same i.
    ASSERT_EQ(grips.size(), expected.size());
    for (size_t i = 0; i < grips.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(grips[i].grip, expected[i].grip);
        EXPECT_RECT(grips[i].square, expected[i].square);
    }
}

// Grips win over the inside: (100, 100) belongs to the selection yet gives its corner. A square
// around 100 covers 95 to 104, so it also catches points outside the selection, while 94 and 105
// miss it. A point on no grip gives All inside the selection and None elsewhere, which includes x
// = 300, the exclusive right edge.
TEST(SelectionGeometry, HitTestFindsGripsThenInsideWithTheirCursors) {
    const QRect selection(100, 100, 200, 100); // right 300, bottom 200 exclusive
    const SizeGripSquares grips = MakeSizeGrips(selection);
    struct Case {
        const char* name;
        QPoint p;
        SizeGrip grip;
        Qt::CursorShape cursor;
    };
    const Case cases[] = {
        {"top-left corner", {100, 100}, SizeGrip::TopLeft, Qt::SizeFDiagCursor},
        {"top-left square's first pixel", {95, 95}, SizeGrip::TopLeft, Qt::SizeFDiagCursor},
        {"top-left square's last pixel", {104, 104}, SizeGrip::TopLeft, Qt::SizeFDiagCursor},
        {"just past the square, inside", {105, 105}, SizeGrip::All, Qt::SizeAllCursor},
        {"just before the square, outside", {94, 100}, SizeGrip::None, Qt::ArrowCursor},
        {"top-right", {300, 100}, SizeGrip::TopRight, Qt::SizeBDiagCursor},
        {"bottom-left", {100, 200}, SizeGrip::BottomLeft, Qt::SizeBDiagCursor},
        {"bottom-right", {304, 204}, SizeGrip::BottomRight, Qt::SizeFDiagCursor},
        {"past bottom-right", {305, 204}, SizeGrip::None, Qt::ArrowCursor},
        {"top midpoint", {200, 100}, SizeGrip::Top, Qt::SizeVerCursor},
        {"bottom midpoint", {196, 203}, SizeGrip::Bottom, Qt::SizeVerCursor},
        {"left midpoint", {100, 150}, SizeGrip::Left, Qt::SizeHorCursor},
        {"right midpoint", {300, 150}, SizeGrip::Right, Qt::SizeHorCursor},
        {"inside", {250, 130}, SizeGrip::All, Qt::SizeAllCursor},
        {"last inside pixel off the grips", {299, 130}, SizeGrip::All, Qt::SizeAllCursor},
        {"right frame line is outside", {300, 130}, SizeGrip::None, Qt::ArrowCursor},
        {"bottom frame line is outside", {250, 200}, SizeGrip::None, Qt::ArrowCursor},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The squares and the selection passed together must belong to each other, as the grips
        // are tested against the one and the inside against the other.
        const SizeGrip grip = HitTestSizeGrip(grips, selection, c.p);
        EXPECT_EQ(grip, c.grip);
        // Opposite corners share a diagonal cursor, so the cursor alone does not tell which grip
        // was hit.
        EXPECT_EQ(SizeGripCursor(grip), c.cursor);
    }
}

// With edges at 100 and 106 the corner squares cover 95 to 104 and 101 to 110, which overlap.
// Where several squares hold a point, the earlier in the order wins: x = 103 goes to the left
// corner, and 105 is beyond its reach and goes to the right one.
TEST(SelectionGeometry, SmallSelectionFindsCornersBeforeMidpoints) {
    // 6 x 6: the corner squares cover the midpoint squares and the whole inside.
    const QRect selection(100, 100, 6, 6);
    const SizeGripSquares grips = MakeSizeGrips(selection);
    struct Case {
        QPoint p;
        SizeGrip grip;
    };
    const Case cases[] = {
        {{103, 100}, SizeGrip::TopLeft},     // also on Top and TopRight
        {{105, 100}, SizeGrip::TopRight},    // also on Top
        {{100, 105}, SizeGrip::BottomLeft},  // also on Left
        {{105, 105}, SizeGrip::BottomRight}, // also on Right and Bottom
        {{103, 108}, SizeGrip::BottomLeft},  // also on Bottom
    };
    for (const auto& c : cases) {
        // The point is wrapped in a 1 x 1 rectangle just so that Text can print it.
        SCOPED_TRACE(Text(QRect(c.p, QSize(1, 1))));
        EXPECT_EQ(HitTestSizeGrip(grips, selection, c.p), c.grip);
    }
    // Sweeps beyond the squares' outer limits of 95 and 110 on all sides. That neither All nor a
    // midpoint turns up shows that so small a selection can be resized by its corners but not
    // moved.
    std::set<SizeGrip> found;
    for (int y = 90; y < 116; ++y) {
        for (int x = 90; x < 116; ++x) {
            found.insert(HitTestSizeGrip(grips, selection, {x, y}));
        }
    }
    // The extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ(found, (std::set<SizeGrip>{SizeGrip::None, SizeGrip::TopLeft, SizeGrip::TopRight,
                                         SizeGrip::BottomLeft, SizeGrip::BottomRight}));
}

// A side or corner grip puts its edges at the pointer itself and leaves the opposite ones alone,
// so the result may be inside out: the right edge taken to 60 with the left at 100 gives width
// -40. Only a move uses the previous point, shifting by the difference: (170, 140) - (150, 150) is
// (20, -10).
TEST(SelectionGeometry, ResizeSelectionMovesTheGripsSides) {
    const QRect raw(100, 100, 200, 100); // edges 100, 100, 300, 200
    const QPoint last(150, 150);
    struct Case {
        const char* name;
        SizeGrip grip;
        QPoint p;
        QRect raw, selection;
    };
    const Case cases[] = {
        {"top-left", SizeGrip::TopLeft, {90, 80}, QRect(90, 80, 210, 120), QRect(90, 80, 210, 120)},
        {"top-right", SizeGrip::TopRight, {320, 80}, QRect(100, 80, 220, 120), QRect(100, 80, 220, 120)},
        {"bottom-left", SizeGrip::BottomLeft, {90, 250}, QRect(90, 100, 210, 150), QRect(90, 100, 210, 150)},
        {"bottom-right",
         SizeGrip::BottomRight,
         {320, 250},
         QRect(100, 100, 220, 150),
         QRect(100, 100, 220, 150)},
        {"top ignores x", SizeGrip::Top, {999, 80}, QRect(100, 80, 200, 120), QRect(100, 80, 200, 120)},
        {"bottom ignores x",
         SizeGrip::Bottom,
         {-5, 250},
         QRect(100, 100, 200, 150),
         QRect(100, 100, 200, 150)},
        {"left ignores y", SizeGrip::Left, {90, 999}, QRect(90, 100, 210, 100), QRect(90, 100, 210, 100)},
        {"right ignores y", SizeGrip::Right, {320, -5}, QRect(100, 100, 220, 100), QRect(100, 100, 220, 100)},
        {"right past left flips",
         SizeGrip::Right,
         {60, 0},
         QRect(100, 100, -40, 100),
         QRect(60, 100, 40, 100)},
        {"right onto left is 1 wide",
         SizeGrip::Right,
         {100, 0},
         QRect(100, 100, 0, 100),
         QRect(100, 100, 1, 100)},
        {"left past right flips",
         SizeGrip::Left,
         {350, 0},
         QRect(350, 100, -50, 100),
         QRect(300, 100, 50, 100)},
        {"top past bottom flips",
         SizeGrip::Top,
         {0, 250},
         QRect(100, 250, 200, -50),
         QRect(100, 200, 200, 50)},
        {"bottom past top flips",
         SizeGrip::Bottom,
         {0, 40},
         QRect(100, 100, 200, -60),
         QRect(100, 40, 200, 60)},
        {"top-left past bottom-right",
         SizeGrip::TopLeft,
         {400, 300},
         QRect(400, 300, -100, -100),
         QRect(300, 200, 100, 100)},
        {"bottom-left past top-right",
         SizeGrip::BottomLeft,
         {350, 50},
         QRect(350, 100, -50, -50),
         QRect(300, 50, 50, 50)},
        {"move by point - last",
         SizeGrip::All,
         {170, 140},
         QRect(120, 90, 200, 100),
         QRect(120, 90, 200, 100)},
        {"move off the desktop", SizeGrip::All, {0, 0}, QRect(-50, -50, 200, 100), QRect(-50, -50, 200, 100)},
        {"none keeps it", SizeGrip::None, {0, 0}, raw, raw},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect result = ResizeSelection(raw, c.grip, c.p, last);
        EXPECT_RECT(result, c.raw);
        EXPECT_RECT(NormalizeRectangle(result), c.selection);
    }
}

// 400 steps take the edge through the opposite side, 200 or 100 pixels away, and well beyond. At
// the crossing the raw width goes 1, 0, -1 while the normalized one stays at 1, which is where a
// jump would show.
TEST(SelectionGeometry, DraggingAGripAcrossFlipsWithoutAJump) {
    // The editor's loop: each move resizes the raw rectangle from the previous move.
    struct Case {
        const char* name;
        SizeGrip grip;
        QPoint start, step;
    };
    const Case cases[] = {
        {"right leftwards", SizeGrip::Right, {300, 150}, {-1, 0}},
        {"left rightwards", SizeGrip::Left, {100, 150}, {1, 0}},
        {"bottom upwards", SizeGrip::Bottom, {200, 200}, {0, -1}},
        {"top-left down right", SizeGrip::TopLeft, {100, 100}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QRect raw(100, 100, 200, 100);
        QRect previous = raw;
        QPoint last = c.start;
        for (int i = 1; i <= 400; ++i) {
            const QPoint p = c.start + c.step * i;
            // The raw result is fed back, not the normalized one. With the latter, the right grip
            // moved on from 99 to 98 would flip a one-pixel selection again, and it would trail
            // the pointer at one pixel wide instead of growing from x = 100.
            raw = ResizeSelection(raw, c.grip, p, last);
            last = p;
            const QRect s = NormalizeRectangle(raw);
            // ASSERT ends the whole test at the first bad step, rather than reporting up to 400
            // failures that follow from it.
            ASSERT_GE(s.width(), 1);
            ASSERT_GE(s.height(), 1);
            // Every edge moves by at most the pointer's step.
            ASSERT_LE(std::abs(s.x() - previous.x()), 1) << i;
            ASSERT_LE(std::abs(s.y() - previous.y()), 1) << i;
            ASSERT_LE(std::abs(ExclusiveRight(s) - ExclusiveRight(previous)), 1) << i;
            ASSERT_LE(std::abs(ExclusiveBottom(s) - ExclusiveBottom(previous)), 1) << i;
            previous = s;
        }
        // Well past the opposite side the selection lies beyond it, its far edge at the pointer.
        const QPoint end = c.start + c.step * 400;
        if (c.step.x() < 0) {
            // For the right grip the end is 300 - 400 = -100, and the selection then runs from
            // there to its fixed edge at 100. An axis with no step is left unchecked here.
            EXPECT_EQ(previous.x(), end.x());
        } else if (c.step.x() > 0) {
            EXPECT_EQ(ExclusiveRight(previous), end.x());
        }
        if (c.step.y() < 0) {
            EXPECT_EQ(previous.y(), end.y());
        } else if (c.step.y() > 0) {
            EXPECT_EQ(ExclusiveBottom(previous), end.y());
        }
    }
}

// The margin is 30 pixels on each side, well over the 5 by which grips stick out: 100 - 30 is 70
// and 200 + 60 is 260. An empty selection is not normalized first, so it yields 60 x 60 and not 61
// x 61.
TEST(SelectionGeometry, InvalidateRectangleHoldsGripsAndLabel) {
    EXPECT_RECT(SelectionInvalidateRectangle(QRect(100, 100, 200, 100)), QRect(70, 70, 260, 160));
    EXPECT_RECT(SelectionInvalidateRectangle(QRect()), QRect(-30, -30, 60, 60));
    const QRect before(100, 100, 200, 100);
    const QRect after(400, 50, 10, 10);
    const QRect changed = SelectionChangeRectangle(before, after);
    // The area must cover the old place, to wipe it, as well as the new one. Containment is all
    // that is required, so a larger area would pass.
    EXPECT_TRUE(changed.contains(SelectionInvalidateRectangle(before)));
    EXPECT_TRUE(changed.contains(SelectionInvalidateRectangle(after)));
    // Every grip square of both selections is repainted.
    for (const QRect& s : {before, after}) {
        for (const auto& g : MakeSizeGrips(s)) {
            EXPECT_TRUE(changed.contains(g.square)) << Text(g.square);
        }
    }
}

// Each axis is limited on its own, to 100 through 199 across and 100 through 139 down. So (450, 0)
// becomes (199, 100), and a point already inside is returned unchanged.
TEST(SelectionGeometry, ClampToRectangleGivesTheNearestPixelInside) {
    const QRect r(100, 100, 100, 40);
    struct Case {
        QPoint p;
        QPoint expected;
    };
    const Case cases[] = {
        {{150, 120}, {150, 120}},
        {{100, 100}, {100, 100}},
        {{199, 139}, {199, 139}},
        // The exclusive right and bottom edges lie outside.
        {{200, 120}, {199, 120}},
        {{150, 140}, {150, 139}},
        {{49, 59}, {100, 100}},
        {{500, 400}, {199, 139}},
        {{450, 0}, {199, 100}},
        {{-20, 120}, {100, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p.x() << ", " << c.p.y());
        EXPECT_EQ(ClampToRectangle(r, c.p), c.expected);
    }
}

} // namespace
} // namespace capture
