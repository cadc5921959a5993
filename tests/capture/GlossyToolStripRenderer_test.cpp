/*
 * Paints strips, items, arrows, checks and separators into small offscreen images and compares
 * chosen pixels with expected colours. Painted turns a painting callback into an image; IsBlank,
 * Near, Extent and the two counters read that image, so a test judges what landed on the canvas
 * and not which calls were made. The renderer tests use the shared instance from R(), with an
 * ItemInfo from Item() carrying the state of one call. Later tests check set-up values without
 * painting, compare renderer variants image against image, and run a real QMenu through
 * SkinMenuStyle.
 */
#include "capture/skin/GlossyToolStripRenderer.h"
#include "capture/skin/SkinMenuStyle.h"
#include "capture/skin/ThemedToolStripRenderer.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace capture {
namespace {

using Paint = std::function<void(QPainter&)>;

// Runs the callback on a painter over a new image and returns the result. The callback must not
// keep the painter, which is gone when this returns.
QImage Painted(QSize size, const Paint& paint) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size holds uninitialised pixels. Clearing them to alpha 0 lets the
    // tests tell an untouched pixel from a painted one.
    image.fill(Qt::transparent);
    QPainter p(&image);
    paint(p);
    // Ends painting before the image is handed out, so no painter is still active on the pixels
    // the caller reads or compares.
    p.end();
    return image;
}

// Looks at alpha alone: opaque black or white counts as painted, and a single such pixel makes the
// answer false. An image without pixels counts as blank.
bool IsBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return false;
    return true;
}

::testing::AssertionResult Near(const QColor& got, const QColor& want, int tolerance) {
    // The largest difference in a single channel decides, not the sum. Got (250,240,230) against
    // want (247,241,230) gives 3, which passes at tolerance 3 and fails at 2. Alpha takes part, so
    // an unpainted pixel is 255 away from an opaque colour.
    const int d = std::max({std::abs(got.red() - want.red()), std::abs(got.green() - want.green()),
                            std::abs(got.blue() - want.blue()),
                            std::abs(got.alpha() - want.alpha())});
    if (d <= tolerance)
        return ::testing::AssertionSuccess();
    // The failure text lists alpha first, then red, green and blue, while the expected colours in
    // the tables start with red.
    return ::testing::AssertionFailure()
           << "got (" << got.alpha() << "," << got.red() << "," << got.green() << "," << got.blue()
           << ") want (" << want.alpha() << "," << want.red() << "," << want.green() << ","
           << want.blue() << ")";
}

// Bounding box of the pixels in a colour.
QRect Extent(const QImage& image, const QColor& color) {
    // Starts as a null rectangle; uniting a null QRect with another gives the other, so the first
    // match sets the box. Without a match it stays null. The comparison is exact, alpha included,
    // so blended edge pixels do not widen the box. Matches at (3,5) and (7,6) give QRect(3, 5, 5,
    // 2).
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == color)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Counts exact matches along one row, gaps or not. Taken at the first and last row of an Extent
// box, the counts show which end of a triangle is the wide one.
int RowCount(const QImage& image, int y, const QColor& color) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += image.pixelColor(x, y) == color ? 1 : 0;
    return n;
}
// The same count down a column, for triangles that point left or right.
int ColumnCount(const QImage& image, int x, const QColor& color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += image.pixelColor(x, y) == color ? 1 : 0;
    return n;
}

const GlossyToolStripRenderer& R() { return GlossyToolStripRenderer::Instance(); }

// Sets just kind, strip and size. The other fields keep the defaults of ItemInfo, so a test must
// set whichever of them its expectation depends on.
ItemInfo Item(ItemKind kind, StripKind strip, QSize size) {
    ItemInfo item;
    item.kind = kind;
    item.strip = strip;
    item.size = size;
    return item;
}

// Text and arrow colour on a tool strip. On a menu strip the text takes it too, but the arrow
// there is kBlack.
const QColor kText(30, 57, 91);
// Disabled text takes this grey on a tool strip and in a context menu, and so does the arrow of a
// disabled tool item.
const QColor kDisabled(167, 167, 167);
const QColor kBlack(0, 0, 0);
// The outer line of a menu's frame; the line just inside it is kWhite.
const QColor kMenuBorder(134, 134, 134);
const QColor kWhite(255, 255, 255);

TEST(GlossyToolStripRenderer, StripBackgroundBandsByStripKind) {
    struct Probe {
        int x, y;
        QColor color;
        int tolerance;
    };
    struct Case {
        const char* name;
        StripKind kind;
        std::vector<Probe> probes;
    };
    // Shared by three strip kinds, which are thereby held to one look. The colour jumps between
    // rows 15 and 16, where one band ends and the next begins. Rows 29, 30 and 31 have a flat
    // colour each and allow no deviation; the rows above allow 1 to 3 levels per channel.
    const std::vector<Probe> bands = {
        {50, 0, {250, 252, 253}, 3},  {50, 15, {230, 240, 250}, 3}, {50, 16, {220, 230, 244}, 1},
        {50, 28, {221, 233, 247}, 1}, {50, 29, {228, 239, 251}, 0}, {50, 30, {205, 218, 234}, 0},
        {50, 31, {160, 175, 195}, 0},
    };
    const Case cases[] = {
        {"tool strip", StripKind::ToolStrip, bands},
        {"menu strip", StripKind::MenuStrip, bands},
        {"overflow drop-down", StripKind::OverflowDropDown, bands},
        {"status strip", StripKind::StatusStrip,
         {{50, 0, {204, 217, 234}, 8}, {50, 10, {241, 245, 251}, 0}, {50, 31, {241, 245, 251}, 0}}},
        {"drop-down menu", StripKind::DropDownMenu, {{50, 16, {240, 240, 240}, 0}, {0, 0, {240, 240, 240}, 0}}},
        {"context menu", StripKind::ContextMenu, {{50, 16, {240, 240, 240}, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Image and strip have the same size, so row 31 is the strip's last row, and column 50 is
        // well away from the side edges.
        const QImage image = Painted({100, 32}, [&](QPainter& p) {
            R().OnRenderToolStripBackground(p, StripInfo{c.kind, {100, 32}});
        });
        for (const auto& probe : c.probes) {
            SCOPED_TRACE(testing::Message() << "at " << probe.x << "," << probe.y);
            EXPECT_TRUE(Near(image.pixelColor(probe.x, probe.y), probe.color, probe.tolerance));
        }
    }
    // A strip with no width must leave the canvas untouched, even though its height of 10 is
    // usable.
    EXPECT_TRUE(IsBlank(Painted({10, 10}, [](QPainter& p) {
        R().OnRenderToolStripBackground(p, StripInfo{StripKind::ToolStrip, {0, 10}});
    })));
}

TEST(GlossyToolStripRenderer, OnlyMenusThatDropDownHaveAFrame) {
    // These kinds are given a real connected area, QRect(0, 0, 20, 2), and must still paint
    // nothing: the area alone does not bring out a frame.
    for (StripKind kind : {StripKind::ToolStrip, StripKind::MenuStrip, StripKind::StatusStrip,
                           StripKind::OverflowDropDown}) {
        SCOPED_TRACE(int(kind));
        EXPECT_TRUE(IsBlank(Painted({100, 40}, [&](QPainter& p) {
            R().OnRenderToolStripBorder(p, StripInfo{kind, {100, 40}}, QRect(0, 0, 20, 2));
        })));
    }
    for (StripKind kind : {StripKind::DropDownMenu, StripKind::ContextMenu}) {
        SCOPED_TRACE(int(kind));
        // With an empty connected area the frame is unbroken. On a 100 by 40 strip the outer line
        // lies on columns 0 and 99 and rows 0 and 39, the white line one pixel further in.
        const QImage image = Painted({100, 40}, [&](QPainter& p) {
            R().OnRenderToolStripBorder(p, StripInfo{kind, {100, 40}}, QRect());
        });
        for (QPoint outer : {QPoint(0, 20), QPoint(99, 20), QPoint(50, 0), QPoint(50, 39)})
            EXPECT_EQ(image.pixelColor(outer), kMenuBorder) << outer.x() << "," << outer.y();
        for (QPoint inner : {QPoint(1, 20), QPoint(98, 20), QPoint(50, 1), QPoint(50, 38)})
            EXPECT_EQ(image.pixelColor(inner), kWhite) << inner.x() << "," << inner.y();
        // The border call draws lines and leaves the middle transparent. A fill here would cover
        // whatever had been drawn on the strip before.
        EXPECT_EQ(image.pixelColor(50, 20).alpha(), 0);
    }
    // The connected area takes the menu's background colour.
    const QImage joined = Painted({100, 40}, [](QPainter& p) {
        R().OnRenderToolStripBorder(p, StripInfo{StripKind::DropDownMenu, {100, 40}},
                                    QRect(10, 10, 20, 5));
    });
    // (15, 12) lies inside the area, which covers columns 10 to 29 and rows 10 to 14.
    EXPECT_EQ(joined.pixelColor(15, 12), QColor(240, 240, 240));
}

// Compares whole images where two states must look the same, and single pixels where the colours
// matter. Checked and pressed share one look, which wins over selected.
TEST(GlossyToolStripRenderer, ButtonBackgroundByState) {
    const QSize size(23, 29);
    // The initialisers below are positional: {false, true, false, true, true} is pressed, enabled
    // and under the pointer.
    struct State {
        bool selected, pressed, checked, enabled, pointerInside;
    };
    const auto paint = [&](State s) {
        ItemInfo item = Item(ItemKind::Button, StripKind::ToolStrip, size);
        item.selected = s.selected;
        item.pressed = s.pressed;
        item.checked = s.checked;
        item.enabled = s.enabled;
        item.pointerInside = s.pointerInside;
        return Painted(size, [&](QPainter& p) { R().OnRenderButtonBackground(p, item); });
    };
    const QImage pressed = paint({false, true, false, true, true});
    const QImage selected = paint({true, false, false, true, true});
    // Checked looks pressed, with or without the pointer over it.
    for (State s : {State{false, false, true, true, false}, State{true, false, true, true, true},
                    State{true, true, true, true, true}})
        EXPECT_EQ(paint(s), pressed);
    // Without this, the equalities above would also hold for a renderer that painted the same
    // picture in both states.
    EXPECT_NE(selected, pressed);
    // Column 11 is the middle of the 23 columns, so the side edges and corners play no part in
    // these colours.
    EXPECT_TRUE(Near(selected.pixelColor(11, 0), {187, 202, 219}, 6));
    EXPECT_TRUE(Near(selected.pixelColor(11, 3), {255, 255, 251}, 10));
    EXPECT_TRUE(Near(pressed.pixelColor(11, 3), {221, 232, 241}, 10));
    EXPECT_TRUE(Near(pressed.pixelColor(11, 24), {207, 219, 236}, 6));

    struct Case {
        const char* name;
        State state;
        bool blank;
    };
    // For a disabled, selected button pointerInside decides: under the pointer nothing is painted,
    // away from it, as when the keyboard moves the selection, a grey look appears. Disabled and
    // checked stays blank, unlike enabled and checked.
    const Case cases[] = {
        {"idle", {false, false, false, true, false}, true},
        {"disabled under the pointer", {true, false, false, false, true}, true},
        {"disabled and checked", {false, false, true, false, false}, true},
        {"disabled, selected by keyboard", {true, false, false, false, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = paint(c.state);
        EXPECT_EQ(IsBlank(image), c.blank);
        if (!c.blank) {
            EXPECT_TRUE(Near(image.pixelColor(11, 0), {212, 212, 212}, 8));
        }
    }
}

TEST(GlossyToolStripRenderer, ZeroSizeItemsGetNoBackground) {
    // The negative width matters as much as the zeros: a check for a size of exactly 0 would let
    // QSize(-3, 10) through.
    for (QSize size : {QSize(0, 29), QSize(23, 0), QSize(-3, 10)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        const QImage image = Painted({30, 30}, [&](QPainter& p) {
            // The three background methods are each called for all three kinds, so kinds that do
            // not belong to a method are covered as well.
            for (ItemKind kind : {ItemKind::Button, ItemKind::DropDownButton, ItemKind::SplitButton}) {
                ItemInfo item = Item(kind, StripKind::ToolStrip, size);
                // Turns on the states that make a button paint at a normal size, so that a blank
                // result is due to the size.
                item.selected = item.pressed = item.checked = true;
                item.dropDownRect = QRect(0, 0, 0, 0);
                R().OnRenderButtonBackground(p, item);
                R().OnRenderDropDownButtonBackground(p, item);
                R().OnRenderSplitButtonBackground(p, item);
            }
            ItemInfo menu = Item(ItemKind::MenuItem, StripKind::DropDownMenu, size);
            menu.selected = true;
            R().OnRenderMenuItemBackground(p, menu);
            // The arrow is bounded by its own rectangle, here 0 columns wide, whatever the size of
            // the item.
            R().OnRenderArrow(p, ArrowArgs{menu, QRect(0, 0, 0, 10), ArrowDirection::Down});
        });
        EXPECT_TRUE(IsBlank(image));
    }
}

// One item is reused and only its kind changes between the first two calls, so size and state are
// the same in both pictures. Neither pressed nor selected, a drop-down button paints nothing, not
// even an arrow, where a split button in that state still shows one.
TEST(GlossyToolStripRenderer, DropDownButtonPressedMatchesAPressedButton) {
    ItemInfo item = Item(ItemKind::DropDownButton, StripKind::ToolStrip, {29, 29});
    item.pressed = true;
    const QImage dropDown =
        Painted(item.size, [&](QPainter& p) { R().OnRenderDropDownButtonBackground(p, item); });
    item.kind = ItemKind::Button;
    const QImage button =
        Painted(item.size, [&](QPainter& p) { R().OnRenderButtonBackground(p, item); });
    EXPECT_EQ(dropDown, button);
    item.kind = ItemKind::DropDownButton;
    item.pressed = false;
    EXPECT_TRUE(IsBlank(
        Painted(item.size, [&](QPainter& p) { R().OnRenderDropDownButtonBackground(p, item); })));
}

// pressed and buttonPartPressed work as an exclusive or. One of them alone gives the pressed look,
// so (true, false) and (false, true) match each other; both together give the same look as a
// button that is merely selected.
TEST(GlossyToolStripRenderer, SplitButtonPressedWhenExactlyOnePartCounts) {
    const auto paint = [](bool selected, bool pressed, bool buttonPart, bool enabled = true,
                          bool pointerInside = true) {
        ItemInfo item = Item(ItemKind::SplitButton, StripKind::ToolStrip, {40, 29});
        item.selected = selected;
        item.pressed = pressed;
        item.buttonPartPressed = buttonPart;
        item.enabled = enabled;
        item.pointerInside = pointerInside;
        // 23 columns of button part and 17 of drop-down part make up the 40. The 17 is also the
        // drop-down width InitializeItem gives a split button.
        item.dropDownRect = QRect(23, 0, 17, 29);
        return Painted(item.size, [&](QPainter& p) { R().OnRenderSplitButtonBackground(p, item); });
    };
    const QImage selected = paint(true, false, false);
    const QImage both = paint(true, true, true);
    const QImage wholeOnly = paint(true, true, false);
    const QImage partOnly = paint(true, false, true);
    // The backgrounds left of the arrow (the arrow itself moves for a pressed tool item).
    const auto left = [](const QImage& i) { return i.copy(0, 0, 24, 29); };
    EXPECT_EQ(left(both), left(selected));
    EXPECT_EQ(left(wholeOnly), left(partOnly));
    // Keeps the two equalities above from passing with a single look for both states.
    EXPECT_NE(left(wholeOnly), left(selected));
    EXPECT_TRUE(Near(wholeOnly.pixelColor(11, 3), {221, 232, 241}, 10));
    // Divider one column left of the drop-down part, in the menu-item border colour.
    EXPECT_EQ(selected.pixelColor(22, 14), QColor(174, 207, 247));
    // Column 24 is inside the drop-down part: the divider must be a line there, not a fill that
    // runs on to the right.
    EXPECT_NE(selected.pixelColor(24, 14), QColor(174, 207, 247));
    // The drop-down arrow, in the tool-strip arrow colour.
    EXPECT_GT(Extent(selected, kText).width(), 0);
    EXPECT_GT(Extent(selected, kText).left(), 23);

    const QImage idle = paint(false, false, false);
    EXPECT_EQ(Extent(idle, kText), Extent(selected, kText)); // the arrow alone
    // Follows the rule of the plain button: disabled and selected, it gets the grey background
    // only while the pointer is elsewhere. Its arrow turns grey as well.
    const QImage disabledAway = paint(true, false, false, false, false);
    EXPECT_TRUE(Near(disabledAway.pixelColor(20, 0), {212, 212, 212}, 8));
    EXPECT_GT(Extent(disabledAway, kDisabled).width(), 0);
    const QImage disabledUnder = paint(true, false, false, false, true);
    EXPECT_EQ(disabledUnder.pixelColor(20, 0).alpha(), 0);
}

// In a menu the outline starts at column 3 and reaches column 97 of 100. An enabled item on a menu
// strip has the same left inset, but a disabled one there is outlined from column 0.
TEST(GlossyToolStripRenderer, MenuItemBackground) {
    struct Case {
        const char* name;
        StripKind strip;
        bool selected, enabled;
        QPoint border; // a pixel on the item's outline; (-1,-1): nothing painted
        QColor color;
    };
    const Case cases[] = {
        {"selected in a menu", StripKind::DropDownMenu, true, true, {3, 11}, {174, 207, 247}},
        {"selected in a context menu", StripKind::ContextMenu, true, true, {97, 11}, {174, 207, 247}},
        {"selected on a menu strip", StripKind::MenuStrip, true, true, {3, 11}, {174, 207, 247}},
        {"disabled on a menu strip", StripKind::MenuStrip, true, false, {0, 11}, {212, 212, 212}},
        {"disabled in a menu", StripKind::DropDownMenu, true, false, {3, 11}, {212, 212, 212}},
        {"not selected", StripKind::DropDownMenu, false, true, {-1, -1}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemInfo item = Item(ItemKind::MenuItem, c.strip, {100, 22});
        item.selected = c.selected;
        item.enabled = c.enabled;
        const QImage image =
            Painted(item.size, [&](QPainter& p) { R().OnRenderMenuItemBackground(p, item); });
        // The negative x marks a case without an outline pixel. (-1, -1) is no valid position for
        // pixelColor, so the loop must move on before the colour check.
        if (c.border.x() < 0) {
            EXPECT_TRUE(IsBlank(image));
            continue;
        }
        // Row 11 is the middle of the 22 rows, away from the corners. Even at a tolerance of 20
        // neither expected colour would pass for the other, as their reds, 174 and 212, are 38
        // apart.
        EXPECT_TRUE(Near(image.pixelColor(c.border), c.color, 20));
        if (c.border.x() == 3) {
            EXPECT_EQ(image.pixelColor(1, 11).alpha(), 0); // left of the menu item rectangle
        }
    }
}

TEST(GlossyToolStripRenderer, TextColourByStripAndState) {
    QFont font("DejaVu Sans");
    font.setPixelSize(20);
    // U+2588 is the full block, a glyph that fills its cell. The centre pixel then has the plain
    // text colour, where a letter might have a gap or a blended edge.
    const QString block = QString(QChar(0x2588));
    struct Case {
        const char* name;
        StripKind strip;
        bool enabled;
        QColor color;
    };
    // The strip kind picks the colour and the disabled state overrides it. The overflow drop-down
    // goes with the menus here, although its background and its lack of a frame go with the tool
    // strip.
    const Case cases[] = {
        {"tool strip", StripKind::ToolStrip, true, kText},
        {"status strip", StripKind::StatusStrip, true, kText},
        {"menu strip", StripKind::MenuStrip, true, kText},
        {"drop-down menu", StripKind::DropDownMenu, true, kBlack},
        {"context menu", StripKind::ContextMenu, true, kBlack},
        {"overflow", StripKind::OverflowDropDown, true, kBlack},
        {"disabled", StripKind::ToolStrip, false, kDisabled},
        {"disabled in a menu", StripKind::ContextMenu, false, kDisabled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemInfo item = Item(ItemKind::Button, c.strip, {40, 30});
        item.enabled = c.enabled;
        const QImage image = Painted(item.size, [&](QPainter& p) {
            R().OnRenderItemText(p, TextArgs{item, block, item.Rect(), font,
                                             Qt::AlignCenter | Qt::TextSingleLine});
        });
        // (20, 15) is the centre of the 40 by 30 item, where centred alignment puts the block.
        EXPECT_EQ(image.pixelColor(20, 15), c.color);
    }
    // A pressed tool item's text moves one pixel right and down; on a menu it stays.
    const auto extent = [&](StripKind strip, bool pressed) {
        ItemInfo item = Item(ItemKind::Button, strip, {40, 30});
        item.pressed = pressed;
        const QImage image = Painted(item.size, [&](QPainter& p) {
            R().OnRenderItemText(p, TextArgs{item, block, item.Rect(), font, Qt::AlignCenter});
        });
        // The search has to use the colour that the strip kind gives. With the wrong one both
        // boxes would be null, and the context menu comparison would pass without proving
        // anything.
        return Extent(image, strip == StripKind::ToolStrip ? kText : kBlack);
    };
    EXPECT_EQ(extent(StripKind::ToolStrip, true), extent(StripKind::ToolStrip, false).translated(1, 1));
    EXPECT_EQ(extent(StripKind::ContextMenu, true), extent(StripKind::ContextMenu, false));
}

// Reads the direction from the shape, since the base of the triangle has more pixels than its tip.
// A down arrow with rows of 5, 3 and 1 pixels would pass with 5 > 1 between top and bottom row,
// and the same picture would fail as an up arrow.
TEST(GlossyToolStripRenderer, ArrowsPointTheirWayInTheirColour) {
    struct Case {
        const char* name;
        ArrowDirection direction;
        StripKind strip;
        bool enabled;
        QColor color;
    };
    const Case cases[] = {
        {"down on a tool strip", ArrowDirection::Down, StripKind::ToolStrip, true, kText},
        {"up on a tool strip", ArrowDirection::Up, StripKind::ToolStrip, true, kText},
        {"right in a menu", ArrowDirection::Right, StripKind::DropDownMenu, true, kBlack},
        {"left on a menu strip", ArrowDirection::Left, StripKind::MenuStrip, true, kBlack},
        {"down in a context menu", ArrowDirection::Down, StripKind::ContextMenu, true, kBlack},
        {"disabled", ArrowDirection::Down, StripKind::ToolStrip, false, kDisabled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemInfo item = Item(ItemKind::Button, c.strip, {16, 16});
        item.enabled = c.enabled;
        const QImage image = Painted(item.size, [&](QPainter& p) {
            R().OnRenderArrow(p, ArrowArgs{item, QRect(2, 2, 12, 12), c.direction});
        });
        const QRect box = Extent(image, c.color);
        // An ASSERT, because the edges of the box are pixel coordinates below, and a null box has
        // bottom() at -1, outside the image. It ends the whole test, not just this case.
        ASSERT_FALSE(box.isEmpty());
        switch (c.direction) {
        case ArrowDirection::Down:
            EXPECT_GT(RowCount(image, box.top(), c.color), RowCount(image, box.bottom(), c.color));
            EXPECT_GT(box.width(), box.height());
            break;
        case ArrowDirection::Up:
            EXPECT_LT(RowCount(image, box.top(), c.color), RowCount(image, box.bottom(), c.color));
            EXPECT_GT(box.width(), box.height());
            break;
        case ArrowDirection::Right:
            EXPECT_GT(ColumnCount(image, box.left(), c.color), ColumnCount(image, box.right(), c.color));
            EXPECT_GT(box.height(), box.width());
            break;
        case ArrowDirection::Left:
            EXPECT_LT(ColumnCount(image, box.left(), c.color), ColumnCount(image, box.right(), c.color));
            EXPECT_GT(box.height(), box.width());
            break;
        }
    }
    // Up and down share the centre rule: the same columns.
    ItemInfo item = Item(ItemKind::Button, StripKind::ToolStrip, {16, 16});
    // Returns the whole box, but just its left and right edges are compared, so the two directions
    // may still differ in the rows they use.
    const auto columns = [&](ArrowDirection d) {
        return Extent(Painted(item.size, [&](QPainter& p) {
                          R().OnRenderArrow(p, ArrowArgs{item, QRect(2, 2, 12, 12), d});
                      }),
                      kText);
    };
    EXPECT_EQ(columns(ArrowDirection::Up).left(), columns(ArrowDirection::Down).left());
    EXPECT_EQ(columns(ArrowDirection::Up).right(), columns(ArrowDirection::Down).right());
    QImage scratch(4, 4, QImage::Format_ARGB32_Premultiplied);
    // Declared after the image so that it is destroyed first; a painter must not outlive the
    // device it paints on.
    QPainter p(&scratch);
    // 7 is none of the four directions used above. The renderer must reject such a value with an
    // exception and not quietly draw nothing or some other direction.
    EXPECT_THROW(R().OnRenderArrow(p, ArrowArgs{item, QRect(0, 0, 4, 4), static_cast<ArrowDirection>(7)}),
                 std::invalid_argument);
}

// The side of the box comes from the item's height of 22, not from the 16 by 16 image rectangle
// passed in. Frame and fill appear in all four cases; the glyph needs both a menu item and a check
// image.
TEST(GlossyToolStripRenderer, CheckBoxIsASquareAsHighAsTheItem) {
    const QColor frame(175, 208, 247);
    const QColor glyph(12, 18, 161);
    const QColor fill(234, 242, 250);
    struct Case {
        const char* name;
        ItemKind kind;
        CheckState state;
        bool hasImage;
        bool glyphShown;
    };
    const Case cases[] = {
        {"checked menu item", ItemKind::MenuItem, CheckState::Checked, true, true},
        {"indeterminate menu item", ItemKind::MenuItem, CheckState::Indeterminate, true, true},
        {"no check image", ItemKind::MenuItem, CheckState::Checked, false, false},
        {"not a menu item", ItemKind::Button, CheckState::Checked, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemInfo item = Item(c.kind, StripKind::DropDownMenu, {100, 22});
        item.checkState = c.state;
        const QImage image = Painted(item.size, [&](QPainter& p) {
            R().OnRenderItemCheck(p, CheckArgs{item, QRect(3, 3, 16, 16), c.hasImage});
        });
        // Box (1, 0, 22, 22): frame on columns 1 and 22, nothing right of it.
        EXPECT_EQ(image.pixelColor(1, 11), frame);
        EXPECT_EQ(image.pixelColor(22, 11), frame);
        EXPECT_EQ(image.pixelColor(12, 0), frame);
        EXPECT_EQ(image.pixelColor(12, 21), frame);
        EXPECT_EQ(image.pixelColor(23, 11).alpha(), 0);
        // A spot near the lower left corner, inside the frame and clear of the glyph, so it shows
        // the fill in all four cases.
        EXPECT_EQ(image.pixelColor(4, 18), fill);
        EXPECT_EQ(!Extent(image, glyph).isEmpty(), c.glyphShown);
        // (12, 11) is the centre of the box: 1 + 22 / 2 = 12 across and 22 / 2 = 11 down. Just the
        // indeterminate glyph has to cover it; for a checked item the glyph may lie anywhere in
        // the image.
        if (c.state == CheckState::Indeterminate && c.glyphShown) {
            EXPECT_EQ(image.pixelColor(12, 11), glyph);
        }
    }
}

TEST(GlossyToolStripRenderer, ItemImage) {
    // An unscaled, unblended copy keeps this exact red, so the box Extent finds is the place where
    // the image landed.
    QImage red(16, 16, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    struct Case {
        const char* name;
        ItemKind kind;
        StripKind strip;
        CheckState state;
        bool pressed, enabled;
        QRect expected; // where red lands; empty: not drawn
    };
    // A press moves the image from (4, 4) to (5, 5) on a tool strip and leaves it in place in a
    // menu. A checked or indeterminate menu item draws no image: the empty braces make a null
    // QRect, which equals what Extent returns when it finds no red.
    const Case cases[] = {
        {"tool button", ItemKind::Button, StripKind::ToolStrip, CheckState::Unchecked, false, true, {4, 4, 16, 16}},
        {"pressed tool button", ItemKind::Button, StripKind::ToolStrip, CheckState::Unchecked, true, true, {5, 5, 16, 16}},
        {"pressed in a menu", ItemKind::MenuItem, StripKind::DropDownMenu, CheckState::Unchecked, true, true, {4, 4, 16, 16}},
        {"checked menu item", ItemKind::MenuItem, StripKind::DropDownMenu, CheckState::Checked, false, true, {}},
        {"indeterminate menu item", ItemKind::MenuItem, StripKind::DropDownMenu, CheckState::Indeterminate, false, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ItemInfo item = Item(c.kind, c.strip, {30, 30});
        item.checkState = c.state;
        item.pressed = c.pressed;
        item.enabled = c.enabled;
        const QImage image = Painted(item.size, [&](QPainter& p) {
            R().OnRenderItemImage(p, ImageArgs{item, red, QRect(4, 4, 16, 16)});
        });
        EXPECT_EQ(Extent(image, Qt::red), c.expected);
    }
    // Tested apart from the table because the result holds no red to search for at the probed
    // pixel. Equal channels mean grey; the shade is left open, but the pixel must stay opaque.
    ItemInfo disabled = Item(ItemKind::Button, StripKind::ToolStrip, {30, 30});
    disabled.enabled = false;
    const QImage greyed = Painted({30, 30}, [&](QPainter& p) {
        R().OnRenderItemImage(p, ImageArgs{disabled, red, QRect(4, 4, 16, 16)});
    });
    const QColor g = greyed.pixelColor(10, 10);
    EXPECT_EQ(g.red(), g.green());
    EXPECT_EQ(g.green(), g.blue());
    EXPECT_EQ(g.alpha(), 255);
}

TEST(GlossyToolStripRenderer, SeparatorsByStripKind) {
    const QColor menuDark(226, 227, 227);
    const QColor tableDark(154, 198, 255);
    ItemInfo menu = Item(ItemKind::Separator, StripKind::DropDownMenu, {96, 7});
    const QImage ltr = Painted({100, 7}, [&](QPainter& p) {
        // The rectangle starts at y 40 while the canvas has 7 rows. The lines must therefore be
        // placed from the item's own top, on rows 3 and 4, and not from the rectangle's y.
        R().OnRenderSeparator(p, SeparatorArgs{menu, QRect(2, 40, 96, 7), false});
    });
    // The line starts 25 columns in from the left of the rectangle: 2 + 25 = 27. The dark line is
    // on row 3, which is 7 / 2, with the white one below it.
    EXPECT_EQ(ltr.pixelColor(27, 3), menuDark);
    EXPECT_EQ(ltr.pixelColor(60, 4), kWhite);
    EXPECT_EQ(ltr.pixelColor(26, 3).alpha(), 0); // inset on the image-margin side
    menu.rightToLeft = true;
    const QImage rtl = Painted({100, 7}, [&](QPainter& p) {
        R().OnRenderSeparator(p, SeparatorArgs{menu, QRect(2, 40, 96, 7), false});
    });
    // Mirrored, the inset moves to the other end. The line starts at column 2 and stops at 73,
    // which is 25 short of 2 + 96 = 98.
    EXPECT_EQ(rtl.pixelColor(2, 3), menuDark);
    EXPECT_EQ(rtl.pixelColor(73, 3), menuDark);
    EXPECT_EQ(rtl.pixelColor(74, 3).alpha(), 0);

    ItemInfo status = Item(ItemKind::Separator, StripKind::StatusStrip, {6, 20});
    status.rightToLeft = true; // never mirrored
    // The canvas is two rows higher than the item so that the end of the line can be read: it
    // reaches row 20, one past the rows 0 to 19 that a height of 20 covers.
    const QImage vertical = Painted({6, 22}, [&](QPainter& p) {
        R().OnRenderSeparator(p, SeparatorArgs{status, QRect(0, 0, 6, 20), true});
    });
    EXPECT_EQ(vertical.pixelColor(3, 0), tableDark);
    EXPECT_EQ(vertical.pixelColor(3, 20), tableDark);
    // The dark line is on column 3, half of 6, and the white one stays to its right. The clear
    // column 2 shows that the two did not change sides.
    EXPECT_EQ(vertical.pixelColor(4, 10), kWhite);
    EXPECT_EQ(vertical.pixelColor(2, 10).alpha(), 0);
}

TEST(GlossyToolStripRenderer, ImageMarginOfAMenu) {
    const QColor fill(241, 241, 241);
    const QColor dark(226, 227, 227);
    StripInfo strip{StripKind::DropDownMenu, {100, 60}};
    // The panel is set off from the rectangle passed in. Given columns 0 to 21, it leaves column 4
    // clear and has its dark and white lines at 26 and 27; row 1 is clear too.
    const QImage ltr = Painted(strip.size, [&](QPainter& p) {
        R().OnRenderImageMargin(p, strip, QRect(0, 0, 22, 60));
    });
    EXPECT_EQ(ltr.pixelColor(10, 30), fill);
    EXPECT_EQ(ltr.pixelColor(26, 30), dark);
    EXPECT_EQ(ltr.pixelColor(27, 30), kWhite);
    EXPECT_EQ(ltr.pixelColor(4, 30).alpha(), 0);
    EXPECT_EQ(ltr.pixelColor(10, 1).alpha(), 0);
    strip.rightToLeft = true;
    const QImage rtl = Painted(strip.size, [&](QPainter& p) {
        R().OnRenderImageMargin(p, strip, QRect(70, 0, 22, 60));
    });
    // Mirrored, the pair of lines is at the left of the fill and in reverse order: white at 70,
    // dark at 71. In both directions the dark line is the one nearer the fill.
    EXPECT_EQ(rtl.pixelColor(70, 30), kWhite);
    EXPECT_EQ(rtl.pixelColor(71, 30), dark);
    EXPECT_EQ(rtl.pixelColor(80, 30), fill);
}

TEST(GlossyToolStripRenderer, StatusStripSizingGripIsATriangleOfSixDots) {
    const QColor dark(114, 152, 204);
    const QColor light(248, 248, 248);
    for (bool rtl : {false, true}) {
        SCOPED_TRACE(rtl);
        const QImage image = Painted({20, 20}, [&](QPainter& p) {
            R().OnRenderStatusStripSizingGrip(p, StripInfo{StripKind::StatusStrip, {20, 20}, rtl},
                                              QRect(0, 0, 20, 20));
        });
        // The rows at y 15, 11 and 7 hold 3, 2 and 1 dots, 4 pixels apart. Left to right the
        // bottom row counts back from the right edge (15, 11, 7); right to left it counts up from
        // the left edge (1, 5, 9).
        const int x0 = rtl ? 1 : 15;
        const int step = rtl ? 4 : -4;
        int dots = 0;
        for (int row = 0; row < 3; ++row)
            for (int i = 0; i < 3 - row; ++i) {
                const int x = x0 + step * i;
                const int y = 15 - 4 * row;
                EXPECT_EQ(image.pixelColor(x, y), dark);
                // The light pixel is down and to the right of the dark one in both directions: the
                // positions of the dots are mirrored, the dots themselves are not.
                EXPECT_EQ(image.pixelColor(x + 2, y + 2), light);
                ++dots;
            }
        // Two steps of 4 between the outermost dots plus a dark part 2 pixels wide: 8 + 2 = 10.
        EXPECT_EQ(Extent(image, dark).width(), 10);
        EXPECT_EQ(image.pixelColor(rtl ? 15 : 3, 7).alpha(), 0); // the triangle's empty corner
    }
}

TEST(GlossyToolStripRenderer, ContentPanelRunsFromEndAtTopToBeginAtBottom) {
    const QImage image = Painted({10, 100}, [](QPainter& p) {
        R().OnRenderToolStripContentPanelBackground(p, QRect(0, 0, 10, 100));
    });
    // Rows 0 and 99 are the first and last of the 100. The tolerance of 1 leaves room for a
    // gradient sampled slightly inside its end points.
    EXPECT_TRUE(Near(image.pixelColor(5, 0), {191, 219, 255}, 1));
    EXPECT_TRUE(Near(image.pixelColor(5, 99), {164, 195, 235}, 1));
}

TEST(GlossyToolStripRenderer, StripAndItemSetUp) {
    const StripSetup tool = R().Initialize(StripKind::ToolStrip);
    // The height is optional. Comparing it with 32 fails for an unset value too, so this checks
    // presence and value at once; has_value() is used where the height is meant to be left alone.
    EXPECT_EQ(tool.height, 32);
    EXPECT_EQ(tool.padding, QMargins(5, 2, 5, 2));
    EXPECT_EQ(tool.autoSize, false);
    EXPECT_EQ(tool.overflow, false);
    EXPECT_EQ(tool.gripVisible, false);
    // 9 * 96 / 72 = 12. pixelSize() returns -1 for a font whose size was set in points, so the
    // unit is checked along with the number.
    EXPECT_EQ(tool.font.pixelSize(), 12) << "9 pt at 96 DPI, in pixels";
    const StripSetup menuStrip = R().Initialize(StripKind::MenuStrip);
    EXPECT_EQ(menuStrip.overflow, false);
    EXPECT_FALSE(menuStrip.height.has_value());
    const StripSetup context = R().Initialize(StripKind::ContextMenu);
    // Of these four settings a context menu gets none, whereas a drop-down menu is given the tool
    // strip's height of 32.
    EXPECT_FALSE(context.height || context.padding || context.overflow || context.gripVisible);
    EXPECT_EQ(context.font.pixelSize(), 12);
    EXPECT_EQ(R().Initialize(StripKind::DropDownMenu).height, 32);

    struct Case {
        ItemKind kind;
        DisplayStyle style;
        QMargins padding;
        bool rightAligned;
    };
    // QMargins run left, top, right, bottom. Image-only items get equal side padding that depends
    // on the kind (3, 7 or 4), while image with text gets 25 on the left, 0 on the right and a
    // text alignment. The None row shows that a drop-down button without a style is treated like
    // image with text.
    const Case cases[] = {
        {ItemKind::SplitButton, DisplayStyle::Image, {3, 0, 3, 0}, false},
        {ItemKind::SplitButton, DisplayStyle::Text, {14, 3, 15, 3}, false},
        {ItemKind::SplitButton, DisplayStyle::ImageAndText, {25, 3, 0, 3}, true},
        {ItemKind::DropDownButton, DisplayStyle::Image, {7, 0, 7, 0}, false},
        {ItemKind::DropDownButton, DisplayStyle::Text, {14, 3, 15, 3}, false},
        {ItemKind::DropDownButton, DisplayStyle::None, {25, 3, 0, 3}, true},
        {ItemKind::Button, DisplayStyle::Image, {4, 0, 4, 0}, false},
        {ItemKind::Button, DisplayStyle::Text, {15, 3, 15, 3}, false},
        {ItemKind::Button, DisplayStyle::ImageAndText, {25, 3, 0, 3}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << "/" << int(c.style));
        const ItemSetup s = R().InitializeItem(c.kind, c.style);
        EXPECT_EQ(s.marginGrowth,
                  c.style == DisplayStyle::Image ? QMargins(4, 0, 4, 0) : QMargins());
        EXPECT_EQ(s.padding, c.padding);
        // Checks that an alignment is set, not which one.
        EXPECT_EQ(s.textAlignment.has_value(), c.rightAligned);
        EXPECT_EQ(s.dropDownWidth.has_value(), c.kind == ItemKind::SplitButton);
    }
    EXPECT_EQ(R().InitializeItem(ItemKind::SplitButton, DisplayStyle::Image).dropDownWidth, 17);
    EXPECT_EQ(R().InitializeItem(ItemKind::Separator, DisplayStyle::None).heightGrowth, 1);
    EXPECT_EQ(R().InitializeItem(ItemKind::OverflowButton, DisplayStyle::Image).widthGrowth, 25);
    EXPECT_FALSE(R().InitializeItem(ItemKind::Label, DisplayStyle::Text).padding.has_value());
    // The side margins grow for image-only items of every kind, and for no other style.
    EXPECT_EQ(R().InitializeItem(ItemKind::Label, DisplayStyle::Image).marginGrowth,
              QMargins(4, 0, 4, 0));
    EXPECT_EQ(R().InitializeItem(ItemKind::Separator, DisplayStyle::None).marginGrowth, QMargins());
}

TEST(ThemedToolStripRenderer, PaintsTheSameWhateverItsNameOrTable) {
    // Takes the base class by const reference, so the derived renderers go through the same calls
    // as the reference one.
    const auto scene = [](const GlossyToolStripRenderer& r) {
        return Painted({60, 32}, [&](QPainter& p) {
            r.OnRenderToolStripBackground(p, StripInfo{StripKind::ToolStrip, {60, 32}});
            ItemInfo item = Item(ItemKind::Button, StripKind::ToolStrip, {23, 29});
            item.checked = true;
            r.OnRenderButtonBackground(p, item);
            ItemInfo menu = Item(ItemKind::MenuItem, StripKind::ContextMenu, {30, 22});
            menu.checkState = CheckState::Checked;
            // Moves the check box to the right of the 23-column button, so neither hides the other
            // and a difference in either one breaks the equality.
            p.translate(30, 0);
            r.OnRenderItemCheck(p, CheckArgs{menu, QRect(3, 3, 16, 16), true});
        });
    };
    const QImage reference = scene(GlossyToolStripRenderer::Instance());
    // The temporary renderer lives until the end of this statement, which is long enough because
    // scene returns a finished image by value.
    EXPECT_EQ(scene(ThemedToolStripRenderer(QStringLiteral("Screen Capture"))), reference);
    EXPECT_EQ(scene(ThemedToolStripRenderer(QString())), reference);
    EXPECT_EQ(scene(ThemedToolStripRenderer(std::make_shared<const ClipColorTable>())), reference);
}

TEST(SkinMenuStyle, AMenuPaintsInTheSkinsColours) {
    QMenu menu;
    QAction* copy = menu.addAction(QStringLiteral("Copy\tCtrl+C"));
    QAction* option = menu.addAction(QStringLiteral("Option"));
    option->setCheckable(true);
    option->setChecked(true);
    QAction* separator = menu.addSeparator();
    QMenu* more = menu.addMenu(QStringLiteral("More"));
    more->addAction(QStringLiteral("Inside"));
    QAction* gone = menu.addAction(QStringLiteral("Gone"));
    gone->setEnabled(false);
    // Installed after the submenu has been added; the check that follows shows that the submenu
    // carries the style as well.
    SkinMenuStyle::Install(menu);
    EXPECT_NE(dynamic_cast<SkinMenuStyle*>(more->style()), nullptr);
    // The menu is not shown, so polishing and sizing are done by hand. Polishing comes first so
    // that its effect counts in sizeHint(), and the active action is set before grab() so that the
    // Copy row is painted as selected.
    menu.ensurePolished();
    menu.resize(menu.sizeHint());
    menu.setActiveAction(copy);
    const QImage image = menu.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // From here on widget coordinates are used as image coordinates, which needs one image pixel
    // per widget pixel. At a device pixel ratio of 2 the image would be twice as wide and high,
    // and the test stops here.
    ASSERT_EQ(image.size(), menu.size());
    const int w = image.width();
    const int midY = image.height() / 2;

    EXPECT_EQ(image.pixelColor(0, midY), kMenuBorder);
    EXPECT_EQ(image.pixelColor(w - 1, midY), kMenuBorder);
    EXPECT_EQ(image.pixelColor(1, midY), kWhite);

    const QRect goneRect = menu.actionGeometry(gone);
    // These two have to be exact: the margin's 241 is one level off the menu's 240, so a tolerance
    // of 1 would let either pass for the other.
    EXPECT_EQ(image.pixelColor(w - 4, goneRect.center().y()), QColor(240, 240, 240));
    EXPECT_EQ(image.pixelColor(12, goneRect.top() + 1), QColor(241, 241, 241)); // image margin
    EXPECT_EQ(goneRect.height(), SkinMenuStyle::kItemHeight);

    const QRect sepRect = menu.actionGeometry(separator);
    EXPECT_EQ(sepRect.height(), SkinMenuStyle::kSeparatorHeight);
    // 40 columns in is past the separator's inset, so the line must be there. Half the height
    // gives the dark row, as 7 / 2 = 3 does in SeparatorsByStripKind.
    EXPECT_EQ(image.pixelColor(sepRect.x() + 40, sepRect.y() + sepRect.height() / 2),
              QColor(226, 227, 227));

    const QRect optionRect = menu.actionGeometry(option);
    // The copy starts at the row's own corner, so the coordinates below count from the row and not
    // from the menu.
    const QImage optionRow = image.copy(optionRect);
    EXPECT_FALSE(Extent(optionRow, QColor(175, 208, 247)).isEmpty()); // check box frame
    EXPECT_EQ(optionRow.pixelColor(10, optionRect.height() - 3), QColor(234, 242, 250));

    const QRect copyRect = menu.actionGeometry(copy);
    // Copy is the active action. Its outline is 3 columns in, and the menu's background must still
    // show at column 1, outside the item's rectangle.
    EXPECT_TRUE(Near(image.pixelColor(copyRect.x() + 3, copyRect.center().y()), {174, 207, 247}, 20));
    EXPECT_TRUE(Near(image.pixelColor(copyRect.x() + 1, copyRect.center().y()), {240, 240, 240}, 0));

    const QRect moreRect = menu.actionGeometry(more->menuAction());
    // A narrow strip at the right end leaves out the label, which is black as well and could be
    // found in place of the arrow.
    const QImage arrowArea = image.copy(moreRect.right() - 18, moreRect.y(), 18, moreRect.height());
    EXPECT_FALSE(Extent(arrowArea, kBlack).isEmpty());
    const QImage goneRow = image.copy(goneRect);
    // Pure black in this row would mean that the label was drawn in the enabled colour.
    EXPECT_TRUE(Extent(goneRow, kBlack).isEmpty());
}

} // namespace
} // namespace capture
