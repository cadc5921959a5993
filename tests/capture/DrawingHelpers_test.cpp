/*
 * Checks drawing helpers by their results: rounded outlines through path vertices and point tests,
 * painted output through single pixels, and layout arithmetic through whole rectangles. Painting
 * tests start from a fully transparent image, so an alpha of 0 afterwards shows that a pixel was
 * not reached. Most painters live in an inner block that ends before the pixels are read. The last
 * three tests also look at painter state: a scope object changes a setting when it is built, and
 * its end has to bring back what was there before.
 */
#include "capture/skin/ClipScope.h"
#include "capture/skin/ControlPaintHelper.h"
#include "capture/skin/GraphicsImageExtensions.h"
#include "capture/skin/RoundedRectangle.h"
#include "capture/skin/SmoothingScope.h"
#include "capture/skin/TextHintScope.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <gtest/gtest.h>

#include <stdexcept>

namespace capture {
namespace {

// Looks for p among the points the outline really passes through, with a tolerance of 1e-6 because
// arc end points are computed in floating point. A cubic curve fills three path elements, one
// CurveToElement and two CurveToDataElements, and the last of the three is its end point.
bool HasVertex(const QPainterPath& path, QPointF p) {
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        // Two data elements in a row mean that this is the first of the pair. The last data
        // element of a curve is followed by another type or by the end of the path, so it falls
        // through to the comparison.
        if (e.type == QPainterPath::CurveToDataElement && i + 1 < path.elementCount() &&
            path.elementAt(i + 1).type == QPainterPath::CurveToDataElement)
            continue; // a control point, not a point on the outline
        if (e.type == QPainterPath::CurveToElement)
            continue;
        if (qAbs(e.x - p.x()) < 1e-6 && qAbs(e.y - p.y()) < 1e-6)
            return true;
    }
    return false;
}

// The fill is needed because a QImage built from a size has uninitialised pixels.
QImage Transparent(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

TEST(RoundedRectangle, ArcSquaresMoveInWithCorrection) {
    const QRect r(0, 0, 100, 30);
    struct Case {
        bool correction;
        qreal squareX, squareY; // top-left of the right and bottom arc squares
    };
    // The size 8 is the full side of the square an arc is drawn in, so the radius is 4. Without
    // correction the squares start at 100 - 8 = 92 and 30 - 8 = 22; with it they start one pixel
    // earlier, at 91 and 21. The left and top squares stay at 0.
    for (const Case c : {Case{false, 92, 22}, Case{true, 91, 21}}) {
        SCOPED_TRACE(c.correction);
        const QPainterPath p = RoundedRectangle::CreatePath(r, 8, RoundStyle::All, c.correction);
        // End of the top-right arc (0 degrees of its square) and both ends of the bottom-right.
        EXPECT_TRUE(HasVertex(p, {c.squareX + 8, 4}));
        EXPECT_TRUE(HasVertex(p, {c.squareX + 8, c.squareY + 4}));
        EXPECT_TRUE(HasVertex(p, {c.squareX + 4, c.squareY + 8}));
        // Start of the top-left arc and end of the bottom-left one.
        EXPECT_TRUE(HasVertex(p, {0, 4}));
        EXPECT_TRUE(HasVertex(p, {0, c.squareY + 4}));
        // The outline shrinks with the correction: 100 by 30 without it, 99 by 29 with it.
        EXPECT_EQ(p.boundingRect(), QRectF(0, 0, c.squareX + 8, c.squareY + 8));
        // The arc's centre is (4, 4), and (0.5, 0.5) is about 4.95 away from it, more than the
        // radius of 4.
        EXPECT_FALSE(p.contains(QPointF(0.5, 0.5))); // the corner is cut by the arc
        EXPECT_TRUE(p.contains(QPointF(50, 15)));
    }
}

// With no rounded corner the outline keeps its full 50 by 20 size for both values of the
// correction, unlike RoundStyle::All, which loses a pixel. The probe 0.2 inside the corner would
// lie outside an arc of radius 4.
TEST(RoundedRectangle, NoneIsThePlainRectangleWhateverTheCorrection) {
    const QRect r(3, 4, 50, 20);
    for (bool correction : {false, true}) {
        const QPainterPath p = RoundedRectangle::CreatePath(r, 8, RoundStyle::None, correction);
        EXPECT_EQ(p.boundingRect(), QRectF(r));
        EXPECT_TRUE(p.contains(QPointF(3.2, 4.2)));
    }
}

TEST(RoundedRectangle, EachStyleRoundsItsCornersOnly) {
    const QRect r(0, 0, 100, 30);
    struct Case {
        RoundStyle style;
        bool tl, tr, br, bl; // rounded?
    };
    const Case cases[] = {
        {RoundStyle::All, true, true, true, true},     {RoundStyle::Left, true, false, false, true},
        {RoundStyle::Right, false, true, true, false}, {RoundStyle::Top, true, true, false, false},
        {RoundStyle::Bottom, false, false, true, true},
    };
    for (const auto& c : cases) {
        for (bool correction : {false, true}) {
            SCOPED_TRACE(testing::Message() << int(c.style) << " correction " << correction);
            const int k = correction ? 1 : 0;
            const QPainterPath p = RoundedRectangle::CreatePath(r, 8, c.style, correction);
            // EXPECT_NE pairs opposites: a rounded corner must not contain the probe 0.3 inside
            // it, and a square one must. With the correction, k moves the right and bottom probes
            // in by one pixel, to 98.7 and 28.7, so that they stay inside the smaller outline.
            EXPECT_NE(p.contains(QPointF(0.3, 0.3)), c.tl);
            EXPECT_NE(p.contains(QPointF(99.7 - k, 0.3)), c.tr);
            EXPECT_NE(p.contains(QPointF(99.7 - k, 29.7 - k)), c.br);
            EXPECT_NE(p.contains(QPointF(0.3, 29.7 - k)), c.bl);
        }
    }
    // Square bottom corners of Top lie on Bottom - c.
    const QPainterPath top = RoundedRectangle::CreatePath(r, 8, RoundStyle::Top, true);
    // 100 - 1 = 99 and 30 - 1 = 29, so the correction moves square corners as well as arcs.
    EXPECT_TRUE(HasVertex(top, {99, 29}));
    EXPECT_TRUE(HasVertex(top, {0, 29}));
    // A value outside the enumeration yields an empty path, not a plain rectangle.
    EXPECT_TRUE(RoundedRectangle::CreatePath(r, 8, static_cast<RoundStyle>(9), false).isEmpty());
}

TEST(ControlPaintHelper, WhiteGlowFadesToTransparentAtTheRim) {
    QImage image = Transparent(100, 60);
    {
        // This painter must be gone before the second one below is opened, as a paint device takes
        // one active painter at a time.
        QPainter p(&image);
        ControlPaintHelper::DrawGlow(p, QRectF(0, 0, 100, 60), 170, 0);
    }
    const QColor centre = image.pixelColor(50, 30);
    // 170 is the opacity asked for at the centre; the tolerance absorbs gradient rounding.
    EXPECT_NEAR(centre.alpha(), 170, 3);
    EXPECT_EQ(centre.red(), 255);
    EXPECT_EQ(centre.blue(), 255);
    // The centre of pixel 2 is 47.5 from the middle, with a half axis of 50, so 5 percent of the
    // way is left and a linear fade would give about 8. Row 1 is at the same 5 percent of the half
    // axis of 30.
    EXPECT_LT(image.pixelColor(2, 30).alpha(), 15);  // just inside the rim
    EXPECT_LT(image.pixelColor(50, 1).alpha(), 15);
    // For (3, 3) the ellipse equation gives about 0.86 + 0.78, well above 1.
    EXPECT_EQ(image.pixelColor(3, 3).alpha(), 0);    // outside the ellipse
    EXPECT_GT(image.pixelColor(25, 30).alpha(), image.pixelColor(10, 30).alpha());

    QPainter p(&image);
    // 256 is just above what an alpha value can hold. The second call uses the form that takes a
    // colour and passes a negative last argument.
    EXPECT_THROW(ControlPaintHelper::DrawGlow(p, QRectF(0, 0, 10, 10), 256, 0),
                 std::invalid_argument);
    EXPECT_THROW(ControlPaintHelper::DrawGlow(p, QRectF(0, 0, 10, 10), Qt::red, 0, -1),
                 std::invalid_argument);
}

TEST(ControlPaintHelper, CheckMarkRunsThroughItsThreePoints) {
    QImage image = Transparent(45, 45);
    {
        QPainter p(&image);
        ControlPaintHelper::DrawCheckMark(p, QRect(0, 0, 45, 45), Qt::blue);
    }
    // (10, 18), (18, 30), (33.75, 10)
    for (QPoint pt : {QPoint(10, 18), QPoint(18, 30), QPoint(33, 10), QPoint(14, 24)}) {
        SCOPED_TRACE(testing::Message() << pt.x() << "," << pt.y());
        EXPECT_EQ(image.pixelColor(pt), QColor(Qt::blue));
    }
    EXPECT_EQ(image.pixelColor(10, 35).alpha(), 0);
}

TEST(ControlPaintHelper, BackgroundImageRectangle) {
    // The expected values depend on the image sizes alone, so the pixels are left unfilled.
    const QImage wide(200, 100, QImage::Format_RGB32);
    const QImage tall(50, 200, QImage::Format_RGB32);
    const QImage small(50, 50, QImage::Format_RGB32);
    struct Case {
        const char* name;
        QRect bounds;
        const QImage* image;
        ImageLayout layout;
        QRect expected;
    };
    const QImage none;
    // Zoom takes the smaller ratio: 200x100 in 100x100 scales by 0.5 to 100x50 and is centred at y
    // = (100 - 50) / 2 = 25, while 50x200 becomes 25x100 at x = 75 / 2 = 37, truncated. Center
    // gives (100 - 50) / 2 = 25 and (80 - 50) / 2 = 15, with the bounds at (0, 0) and at (10, 10)
    // alike; the larger image keeps the bounds' top-left corner and its own size. An unknown
    // layout or a null image returns the bounds.
    const Case cases[] = {
        {"zoom wide", {0, 0, 100, 100}, &wide, ImageLayout::Zoom, {0, 25, 100, 50}},
        {"zoom tall", {0, 0, 100, 100}, &tall, ImageLayout::Zoom, {37, 0, 25, 100}},
        {"zoom negative x keeps x", {-10, 0, 100, 100}, &tall, ImageLayout::Zoom, {-10, 0, 25, 100}},
        {"center", {0, 0, 100, 80}, &small, ImageLayout::Center, {25, 15, 50, 50}},
        {"center halves not added", {10, 10, 100, 80}, &small, ImageLayout::Center, {25, 15, 50, 50}},
        {"center larger image", {5, 6, 100, 80}, &wide, ImageLayout::Center, {5, 6, 200, 100}},
        {"none", {5, 6, 100, 80}, &small, ImageLayout::None, {5, 6, 50, 50}},
        {"tile", {5, 6, 100, 80}, &small, ImageLayout::Tile, {5, 6, 100, 80}},
        {"stretch", {5, 6, 100, 80}, &small, ImageLayout::Stretch, {5, 6, 100, 80}},
        {"unknown", {5, 6, 100, 80}, &small, static_cast<ImageLayout>(7), {5, 6, 100, 80}},
        {"no image", {5, 6, 100, 80}, &none, ImageLayout::Center, {5, 6, 100, 80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ControlPaintHelper::CalculateBackgroundImageRectangle(c.bounds, *c.image, c.layout),
                  c.expected);
    }
}

TEST(ControlPaintHelper, BackgroundImageLayouts) {
    QImage red(10, 10, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    // The green pixel marks where a copy of the image starts, which the tile check at the end
    // relies on.
    red.setPixelColor(0, 0, Qt::green);
    struct Case {
        const char* name;
        ImageLayout layout;
        QRect bounds, clip;
        RightToLeft rtl;
        QPoint red, back;
    };
    // Center puts the 10 pixel image at 15 to 24, so (16, 16) is red. Right-to-left moves the
    // unscaled image to the right edge, columns 30 to 39. A back of (-1, -1) skips the background
    // check, since stretch and tile cover the bounds. In the last case the clip ends at 17, which
    // leaves columns 15 to 17 of the image.
    const Case cases[] = {
        {"center", ImageLayout::Center, {0, 0, 40, 40}, {0, 0, 40, 40}, RightToLeft::No, {16, 16}, {5, 5}},
        {"none", ImageLayout::None, {0, 0, 40, 40}, {0, 0, 40, 40}, RightToLeft::No, {5, 5}, {20, 20}},
        {"none right-to-left", ImageLayout::None, {0, 0, 40, 40}, {0, 0, 40, 40}, RightToLeft::Yes, {35, 5}, {5, 5}},
        {"stretch", ImageLayout::Stretch, {0, 0, 40, 40}, {0, 0, 40, 40}, RightToLeft::No, {30, 30}, {-1, -1}},
        {"tile repeats", ImageLayout::Tile, {0, 0, 40, 40}, {0, 0, 40, 40}, RightToLeft::No, {25, 25}, {-1, -1}},
        {"center cut by clip", ImageLayout::Center, {0, 0, 40, 40}, {0, 0, 18, 18}, RightToLeft::No, {17, 17}, {10, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = Transparent(40, 40);
        {
            QPainter p(&image);
            ControlPaintHelper::DrawBackgroundImage(p, red, Qt::blue, c.layout, c.bounds, c.clip,
                                                    QPoint(0, 0), c.rtl);
        }
        EXPECT_EQ(image.pixelColor(c.red), QColor(Qt::red));
        if (c.back.x() >= 0) {
            EXPECT_EQ(image.pixelColor(c.back), QColor(Qt::blue));
        }
    }
    // The tile's origin follows the scroll offset.
    QImage image = Transparent(40, 40);
    {
        QPainter p(&image);
        ControlPaintHelper::DrawBackgroundImage(p, red, Qt::blue, ImageLayout::Tile, {0, 0, 40, 40},
                                                {0, 0, 40, 40}, QPoint(3, 4));
    }
    // With an offset of (3, 4) copies start at x = 3, 13, 23 and y = 4, 14, 24, so (13, 14) is a
    // green corner. Without the offset (10, 10) would be green; here it is pixel (7, 6) of a copy.
    EXPECT_EQ(image.pixelColor(13, 14), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
}

TEST(GraphicsImageExtensions, DrawWholeImageScalesIntoTheRectangle) {
    QImage source(2, 2, QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::red);
    source.setPixelColor(1, 1, Qt::blue);
    QImage image = Transparent(20, 20);
    {
        QPainter p(&image);
        GraphicsImageExtensions::DrawWholeImage(p, source, QRectF(0, 0, 10, 10));
    }
    // A source pixel covers 5 by 5 here, and the probes sit far enough from the seam at 5 that
    // smooth scaling would not mix the colours there.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(12, 12).alpha(), 0);
}

TEST(DrawingScopes, EachScopePutsItsSettingBack) {
    QImage image = Transparent(10, 10);
    QPainter p(&image);
    // Both hints start off, so a true inside a scope can come from the scope alone.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    {
        SmoothingScope smoothing(p);
        EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing));
        {
            TextHintScope text(p);
            EXPECT_TRUE(p.testRenderHint(QPainter::TextAntialiasing));
            EXPECT_EQ(p.font().hintingPreference(), QFont::PreferFullHinting);
        }
        EXPECT_FALSE(p.testRenderHint(QPainter::TextAntialiasing));
        EXPECT_NE(p.font().hintingPreference(), QFont::PreferFullHinting);
        // The inner scope must undo its own hint and leave the outer scope's alone.
        EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing));
    }
    EXPECT_FALSE(p.testRenderHint(QPainter::Antialiasing));
    // Second round with the hint already on: a scope that simply switched it off at the end would
    // pass the checks above and fail here.
    p.setRenderHint(QPainter::Antialiasing, true);
    { SmoothingScope again(p); }
    EXPECT_TRUE(p.testRenderHint(QPainter::Antialiasing));
}

TEST(DrawingScopes, ClipScopeRestoresTheFormerClip) {
    QImage image = Transparent(100, 100);
    QPainter p(&image);
    p.setClipRect(QRect(0, 0, 50, 50));
    {
        QPainterPath outside;
        // Lies wholly outside the 50 by 50 clip, so a scope that replaced the clip would let red
        // through at (70, 70).
        outside.addRect(60, 60, 20, 20);
        ClipScope clip(p, outside);
        p.fillRect(image.rect(), Qt::red); // nothing survives the empty intersection
        p.translate(5, 5);                  // a transform change inside must not shift the old clip
    }
    // Back to device coordinates, so that the green fill covers the whole image and the old clip
    // alone limits it.
    p.resetTransform();
    EXPECT_TRUE(p.hasClipping());
    EXPECT_EQ(image.pixelColor(10, 10).alpha(), 0);
    p.fillRect(image.rect(), Qt::green);
    p.end();
    // Had the old clip been set again under the translation, it would cover 5 to 54: (0, 0) would
    // stay empty and (50, 50) would turn green.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(49, 49), QColor(Qt::green));
    EXPECT_EQ(image.pixelColor(50, 50).alpha(), 0);
    EXPECT_EQ(image.pixelColor(70, 70).alpha(), 0);
}

TEST(DrawingScopes, ClipScopeIntersectsAndRemovesAClipThatWasNotThere) {
    QImage image = Transparent(100, 100);
    QPainter p(&image);
    {
        QPainterPath inside;
        inside.addRect(20, 20, 10, 10);
        ClipScope clip(p, inside);
        p.fillRect(image.rect(), Qt::red);
    }
    // With no clip before the scope, clipping has to be switched off again, not left set to the
    // path.
    EXPECT_FALSE(p.hasClipping());
    p.end();
    EXPECT_EQ(image.pixelColor(25, 25), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(35, 25).alpha(), 0);
}

} // namespace
} // namespace capture
