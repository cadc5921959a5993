/*
 * Paints each kind of shape on a white 130 by 100 canvas and judges it by chosen pixels: some must
 * be touched, some must stay white, some must have an exact colour. Small factories build
 * ready-made shapes, a table pairs them with their probes, and one loop runs the table. Separate
 * tests cover degenerate input, pen width limits and the blur, whose range follows from the pen
 * width, so the width has to be set before the pixels are captured. The separate blur tests
 * inspect the captured copy directly, without painting it.
 */
#include "ClippedCopyCases.h"

#include "capture/shapes/ArrowShape.h"
#include "capture/shapes/BlurShape.h"
#include "capture/shapes/CurveShape.h"
#include "capture/shapes/EllipseShape.h"
#include "capture/shapes/HighlightShape.h"
#include "capture/shapes/RectangleShape.h"
#include "capture/shapes/TextShape.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

using namespace capture;

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QColor kRed(255, 0, 0);
constexpr QSize kCanvas(130, 100);

// The hints are read before end(), after which the painter has no state to report. The result is
// converted to ARGB32 so that whole images can be compared, as QImage's == is false for differing
// formats.
QImage PaintOnWhite(const DrawingShape& shape, QPainter::RenderHints* hintsAfter = nullptr) {
    QImage canvas(kCanvas, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(kWhite);
    QPainter painter(&canvas);
    shape.Paint(painter);
    if (hintsAfter)
        *hintsAfter = painter.renderHints();
    painter.end();
    return canvas.convertToFormat(QImage::Format_ARGB32);
}

QFont TestFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    // A pixel size, unlike a point size, does not depend on the screen's resolution, so the
    // wrapping stays comparable between machines.
    font.setPixelSize(12);
    return font;
}

// Left half black, right half white.
QImage HalfBlackSource() {
    QImage source(kCanvas, QImage::Format_RGB32);
    source.fill(kWhite);
    // Columns 0 to 59 are black and 60 is the first white one; the blur and highlight colours
    // expected below follow from this edge. The temporary painter ends with the statement, before
    // the image is returned.
    QPainter(&source).fillRect(0, 0, 60, kCanvas.height(), Qt::black);
    return source;
}

// Covers what the kinds built here have in common; points or text are filled in by the caller
// afterwards.
template <class Shape> std::unique_ptr<Shape> Made(const QRect& bounds, const QColor& color, float width) {
    auto shape = std::make_unique<Shape>();
    shape->Setup(bounds, color, width);
    return shape;
}

std::unique_ptr<ArrowShape> Arrow(float width) {
    // 91 wide because a QRect from 10 to 100 counts both end columns.
    auto arrow = Made<ArrowShape>(QRect(10, 50, 91, 1), kRed, width);
    arrow->Points = {QPoint(10, 50), QPoint(100, 50)};
    return arrow;
}

// An empty string is a valid argument: it gives the shape that shows its frame instead of text.
std::unique_ptr<TextShape> Text(const QString& text) {
    const QRect bounds(10, 10, 60, 30);
    auto shape = Made<TextShape>(bounds, kRed, 3);
    shape->TextInfo = TextShapeInfo(text, TestFont(), bounds);
    return shape;
}

// The text's pixels all lie inside the text shape's bounds (10, 10, 60, 30) and reach a second line.
void ExpectTextOnTwoLinesInside(const QImage& image, const char* why) {
    // Measured with the font the shape uses, so the limit follows whatever font the machine really
    // supplies.
    const int lineHeight = QFontMetrics(TestFont()).height();
    bool secondLine = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == kWhite)
                continue;
            // ASSERT leaves this helper at the first stray pixel, which avoids one failure per
            // pixel; the calling test goes on.
            ASSERT_TRUE(QRect(10, 10, 60, 30).contains(x, y)) << x << "," << y;
            // The first line takes up lineHeight rows from 10 on, so a mark at or below 10 +
            // lineHeight belongs to a later line.
            secondLine = secondLine || y >= 10 + lineHeight;
        }
    EXPECT_TRUE(secondLine) << why;
}

} // namespace

// The pixels that prove each kind's painting rule, on a white canvas.
TEST(DrawingShape, EachKindPaintsByItsRule) {
    struct Exact {
        QPoint at;
        QRgb color;
    };
    // The lists painted and clear ask just for not white or white, which tolerates antialiasing;
    // exact is for colours that can be calculated; more takes checks that need counting or
    // scanning, and may be empty.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<DrawingShape>()> make;
        std::vector<QPoint> painted;
        std::vector<QPoint> clear;
        std::vector<Exact> exact;
        std::function<void(const QImage&)> more;
    };
    // A pen of 6 centred on the edge at x = 20 covers columns 17 to 22, so 17 is painted and 24 is
    // clear. The arrow head is four pen widths long and wide: 8 for pen 2, 24 for pen 6. With the
    // tip at x = 100, the larger head is about 22 high at x = 78, which is why rows 39 and 60 are
    // painted there and 37 and 62 are clear.
    const Case cases[] = {
        {"rectangle: the frame straddles Bounds (3 px out, 3 in) with square corners",
         [] { return Made<RectangleShape>(QRect(20, 20, 60, 40), kRed, 6); },
         {{17, 40}, {20, 40}, {22, 40}, {80, 40}, {82, 40}, {50, 17}, {17, 17}},
         {{15, 40}, {24, 40}, {50, 40}, {77 - 2, 40}, {84, 40}, {50, 24}},
         {{{20, 40}, qRgb(255, 0, 0)}},
         {}},
        {"ellipse: inscribed in Bounds",
         [] { return Made<EllipseShape>(QRect(20, 20, 80, 60), kRed, 2); },
         {{60, 20}, {20, 50}, {100, 50}, {60, 80}},
         {{22, 22}, {98, 78}, {60, 50}},
         {},
         {}},
        {"arrow, pen 2: shaft and a head 8 long and 8 wide at the second point",
         [] { return Arrow(2); },
         {{40, 50}, {93, 47}, {95, 48}, {98, 50}},
         {{101, 50}, {93, 45}, {80, 40}, {40, 47}},
         {},
         {}},
        {"arrow, pen 6: the head grows to 24 by 24",
         [] { return Arrow(6); },
         {{80, 40}, {78, 39}, {78, 60}},
         {{78, 37}, {78, 62}, {102, 50}},
         {},
         {}},
        {"text without text: a dashed 1-pixel frame only",
         [] { return Text(QString()); },
         {},
         {{40, 25}, {12, 25}, {9, 25}, {40, 12}, {40, 8}},
         {},
         [](const QImage& image) {
             // The probes do not fix where a dash falls, so marks along two edges are counted. The
             // left edge has 31 rows and the top edge 61 columns; more than half must be marked,
             // and fewer than the full number proves gaps.
             int left = 0;
             int top = 0;
             for (int y = 10; y <= 40; ++y)
                 left += image.pixel(10, y) != kWhite;
             for (int x = 10; x <= 70; ++x)
                 top += image.pixel(x, 10) != kWhite;
             EXPECT_GT(left, 15) << "the frame's left edge";
             EXPECT_LT(left, 31) << "dashes leave gaps";
             EXPECT_GT(top, 30) << "the frame's top edge";
             EXPECT_LT(top, 61) << "dashes leave gaps";
         }},
        {"text with text: wrapped and clipped inside its bounds, no frame",
         [] { return Text(QStringLiteral("one two three four five six seven eight nine ten")); },
         {},
         {{40, 10}, {10, 25}, {69, 39}},
         {},
         [](const QImage& image) { ExpectTextOnTwoLinesInside(image, "the text wraps at the width"); }},
        {"text with one word wider than its bounds: the word itself wraps",
         [] { return Text(QStringLiteral("abcdefghijklmnopqrstuvwxyz")); },
         {},
         {},
         {},
         [](const QImage& image) {
             ExpectTextOnTwoLinesInside(image, "the rest of the word goes on the next line");
         }},
        {"curve: a cardinal spline through the points, bulging off the chords",
         [] {
             auto curve = Made<CurveShape>(QRect(10, 20, 101, 71), kRed, 2);
             // The chords have their midpoints at (35, 55) and (85, 55). The spline must miss both
             // and pass outside them, through (31, 50) and (88, 50), so straight segments would
             // fail.
             curve->Points = {QPoint(10, 90), QPoint(60, 20), QPoint(110, 90)};
             return curve;
         },
         {{31, 50}, {60, 20}, {88, 50}},
         {{35, 55}, {85, 55}, {60, 25}, {60, 60}},
         {},
         {}},
        {"blur: the copy blurred with range 7 for pen 1, drawn into Bounds, unaffected by later changes to "
         "the source",
         [] {
             // With range 7 a result is the mean of 3 pixels to each side and the middle one. At x
             // = 57 the window 54 to 60 holds one white pixel, 255 / 7 = 36; at x = 60 the window
             // 57 to 63 holds four, 4 * 255 / 7 = 145, both rounded down.
             QImage source = HalfBlackSource();
             auto blur = std::make_unique<BlurShape>();
             blur->SetPenWidth(1);
             // EXPECT, because ASSERT cannot be used in a function that returns a value.
             EXPECT_TRUE(blur->CaptureBlur(source, QRect(40, 30, 40, 40)).ok());
             // The shape must have its own pixels by now: one that still looked at the source
             // would paint red.
             source.fill(Qt::red);
             return blur;
         },
         {},
         {{39, 50}, {80, 50}, {60, 29}, {60, 70}},
         {{{41, 50}, qRgb(0, 0, 0)},
          {{57, 50}, qRgb(36, 36, 36)},
          {{60, 50}, qRgb(145, 145, 145)},
          {{79, 50}, kWhite}},
         {}},
        {"highlight: yellow marker over the copy, drawn into Bounds",
         [] {
             // This local source is gone before the shape is painted, so the shape must keep what
             // it needs. Black stays black under the marker and white becomes yellow, as when
             // colours are multiplied. (40, 30) and (79, 69) are opposite corners of the rectangle
             // and show that it is covered up to its edges.
             QImage source = HalfBlackSource();
             auto highlight = std::make_unique<HighlightShape>();
             highlight->CaptureHighlight(source, QRect(40, 30, 40, 40));
             return highlight;
         },
         {},
         {{39, 50}, {80, 50}},
         {{{45, 50}, qRgb(0, 0, 0)},
          {{70, 50}, qRgb(255, 255, 0)},
          {{40, 30}, qRgb(0, 0, 0)},
          {{79, 69}, qRgb(255, 255, 0)}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<DrawingShape> shape = c.make();
        const QImage image = PaintOnWhite(*shape);
        for (const QPoint& p : c.painted)
            EXPECT_NE(image.pixel(p), kWhite) << "painted at " << p.x() << "," << p.y();
        for (const QPoint& p : c.clear)
            EXPECT_EQ(image.pixel(p), kWhite) << "clear at " << p.x() << "," << p.y();
        for (const Exact& e : c.exact)
            EXPECT_EQ(image.pixel(e.at), e.color) << "colour at " << e.at.x() << "," << e.at.y();
        // Calling an empty std::function would throw.
        if (c.more)
            c.more(image);
    }
}

TEST(DrawingShape, CurveLeavesAntialiasingOn) {
    CurveShape curve;
    curve.Setup(QRect(0, 0, 10, 10), kRed, 1);
    curve.Points = {QPoint(0, 0), QPoint(10, 10)};
    QPainter::RenderHints hints;
    PaintOnWhite(curve, &hints);
    // A new painter starts with antialiasing off, so the flag comes from Paint, which does not put
    // the hint back. Whatever is drawn next with the same painter inherits it.
    EXPECT_TRUE(hints.testFlag(QPainter::Antialiasing));
}

TEST(DrawingShape, DegenerateArrowAndCurvePaintNothing) {
    ArrowShape arrow;
    arrow.Setup(QRect(20, 20, 1, 1), kRed, 5);
    // Two equal points give an arrow no direction, and the single point below gives a curve no
    // segment. Neither may leave even a dot of the 5 pixel pen.
    arrow.Points = {QPoint(20, 20), QPoint(20, 20)};
    CurveShape curve;
    curve.Setup(QRect(20, 20, 1, 1), kRed, 5);
    curve.Points = {QPoint(20, 20)};
    QImage white(kCanvas, QImage::Format_ARGB32);
    white.fill(kWhite);
    EXPECT_EQ(PaintOnWhite(arrow), white);
    EXPECT_EQ(PaintOnWhite(curve), white);
}

TEST(DrawingShape, PenWidthIsBounded) {
    struct Case {
        float given;
        float kept;
        int blurRange;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Widths are kept within 0 to 1000, and NaN counts as 0. The range is 6 times the whole part
    // of the width, plus 1: 3.9 gives 6 * 3 + 1 = 19, and the upper limit gives 6001. The result
    // is odd, so a window has a middle pixel.
    const Case cases[] = {
        {0.5f, 0.5f, 1},          {1.0f, 1.0f, 7},       {2.0f, 2.0f, 13},
        {3.9f, 3.9f, 19},         {-5.0f, 0.0f, 1},      {-inf, 0.0f, 1},
        {std::nanf(""), 0.0f, 1}, {1e9f, 1000.0f, 6001}, {inf, 1000.0f, 6001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        RectangleShape shape;
        shape.Setup(QRect(0, 0, 1, 1), kRed, c.given);
        // The limit applies when the width is stored, so the getter and the pen made from it
        // agree.
        EXPECT_EQ(shape.PenWidth(), c.kept);
        EXPECT_EQ(shape.CreatePen().widthF(), c.kept);
        EXPECT_EQ(BlurShape::RangeFor(shape.PenWidth()), c.blurRange);
    }
}

TEST(BlurShape, PenWidthSetsTheReachOfTheBlur) {
    // A white column on black: after the blur it reaches exactly range / 2 pixels to each side.
    QImage source(41, 5, QImage::Format_ARGB32);
    source.fill(qRgb(0, 0, 0));
    for (int y = 0; y < 5; ++y)
        source.setPixel(20, y, kWhite);
    struct Case {
        float penWidth;
        int reach;
    };
    // Range 7 for pen 1 gives 7 / 2 = 3, and range 19 for pen 3 gives 9. The image is 41 wide, so
    // even the farthest probes, columns 10 and 30, are well inside.
    for (const Case& c : {Case{0.5f, 0}, Case{1, 3}, Case{2, 6}, Case{3, 9}}) {
        SCOPED_TRACE(c.penWidth);
        BlurShape blur;
        blur.SetPenWidth(c.penWidth);
        ASSERT_TRUE(blur.CaptureBlur(source, source.rect()).ok());
        EXPECT_EQ(blur.Bounds, source.rect());
        // At the farthest column reached, the window holds the white column just at its end, so
        // the value is small but not 0: about 255 / 19 = 13 for pen 3. One column further the
        // window misses it.
        EXPECT_NE(qRed(blur.Image.pixel(20 + c.reach, 2)), 0);
        EXPECT_NE(qRed(blur.Image.pixel(20 - c.reach, 2)), 0);
        EXPECT_EQ(qRed(blur.Image.pixel(20 + c.reach + 1, 2)), 0);
        EXPECT_EQ(qRed(blur.Image.pixel(20 - c.reach - 1, 2)), 0);
    }
}

TEST(BlurShape, RangeOneCopiesTheSourceOpaque) {
    // ARGB32 is not premultiplied, so the low alpha values do not round the colours and an exact
    // comparison is possible.
    QImage source(7, 4, QImage::Format_ARGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 7; ++x)
            source.setPixel(x, y, qRgba(x * 30, y * 60, 200 - x * 20, 10 + x * y * 10));
    BlurShape blur;
    blur.SetPenWidth(0.5f);
    ASSERT_TRUE(blur.CaptureBlur(source, QRect(1, 1, 5, 3)).ok());
    // Checked first, and fatally, because the loop below reads pixels by these dimensions.
    ASSERT_EQ(blur.Image.size(), QSize(5, 3));
    // Copy (0, 0) must be source (1, 1), which is colour (30, 60, 180) with alpha 20: the colour
    // stays as it is and the alpha becomes 255.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(blur.Image.pixel(x, y), source.pixel(x + 1, y + 1) | 0xFF000000u) << x << "," << y;
}

TEST(BlurShape, CopiesOnlyThePartOfTheRectangleInsideTheSource) {
    const QImage source = capture::testing::PositionedSource();
    // An empty part inside is refused.
    for (const capture::testing::ClippedCopyCase& c : capture::testing::ClippedCopyCases(source.rect())) {
        // c.rectangle is what the capture asks for, and c.bounds is the part of it expected to
        // remain.
        SCOPED_TRACE(c.name);
        BlurShape blur;
        blur.SetPenWidth(0.5f); // range 1: the copy shows where it came from
        const platform::Status status = blur.CaptureBlur(source, c.rectangle);
        // Refusal means a failed status with a message and a null image. The checks further down
        // need a copy, hence the continue.
        if (c.bounds.isEmpty()) {
            EXPECT_FALSE(status.ok());
            EXPECT_FALSE(status.message().isEmpty());
            EXPECT_TRUE(blur.Image.isNull());
            continue;
        }
        ASSERT_TRUE(status.ok()) << status.message().toStdString();
        // The shape takes over the clipped rectangle, not the requested one, so the copy is later
        // drawn at its original place and size.
        EXPECT_EQ(blur.Bounds, c.bounds);
        ASSERT_EQ(blur.Image.size(), c.bounds.size());
        // Compares the first and last pixel of the copy with the corners of the kept part, to
        // catch a copy that was cut to the right size but taken from the wrong position.
        EXPECT_EQ(blur.Image.pixel(0, 0), source.pixel(c.bounds.topLeft()));
        EXPECT_EQ(blur.Image.pixel(c.bounds.width() - 1, c.bounds.height() - 1),
                  source.pixel(c.bounds.bottomRight()));
    }
}
