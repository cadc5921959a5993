/*
 * Checks the marker first on plain images and then on captured rectangles. ApplyColor changes an
 * image in place, while CaptureHighlight leaves the source alone and fills the shape's Bounds and
 * Image with a marked copy. The capture tests rely on a yellow marker, so each copied pixel they
 * read is its source pixel without blue.
 */
#include "ClippedCopyCases.h"

#include "capture/shapes/HighlightShape.h"

#include <QImage>

#include <gtest/gtest.h>

using capture::HighlightShape;

TEST(HighlightShape, YellowMarkerKeepsOnlyRedAndGreen) {
    struct Case {
        const char* name;
        QRgb in;
        QRgb out;
    };
    const Case cases[] = {
        {"pure blue turns black", qRgb(0, 0, 255), qRgb(0, 0, 0)},
        {"white turns yellow", qRgb(255, 255, 255), qRgb(255, 255, 0)},
        {"black stays black", qRgb(0, 0, 0), qRgb(0, 0, 0)},
        {"a mixed colour loses its blue", qRgb(10, 200, 99), qRgb(10, 200, 0)},
        {"alpha is left alone", qRgba(90, 60, 30, 77), qRgba(90, 60, 0, 77)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image(2, 1, QImage::Format_ARGB32);
        image.fill(c.in);
        // Yellow is (255, 255, 0): red and green pass whatever their value, and blue is capped at
        // 0.
        HighlightShape::ApplyColor(image, Qt::yellow);
        EXPECT_EQ(image.pixel(0, 0), c.out);
        EXPECT_EQ(image.pixel(1, 0), c.out);
    }
}

TEST(HighlightShape, EachChannelIsLimitedToTheColours) {
    QImage image(1, 1, QImage::Format_ARGB32);
    image.fill(qRgba(200, 100, 50, 128));
    // Each channel becomes the smaller of pixel and marker: min(200, 150) = 150, min(100, 120) =
    // 100, min(50, 20) = 20. Alpha 128 takes no part.
    HighlightShape::ApplyColor(image, QColor(150, 120, 20));
    EXPECT_EQ(image.pixel(0, 0), qRgba(150, 100, 20, 128));
}

TEST(HighlightShape, CaptureCopiesTheRectangleOnly) {
    QImage source(10, 10, QImage::Format_RGB32);
    source.fill(qRgb(255, 255, 255));
    source.setPixel(3, 4, qRgb(0, 0, 255));
    HighlightShape highlight;
    highlight.CaptureHighlight(source, QRect(2, 3, 4, 5));
    EXPECT_EQ(highlight.Bounds, QRect(2, 3, 4, 5));
    ASSERT_EQ(highlight.Image.size(), QSize(4, 5));
    // Image coordinates start at the rectangle's corner, so source pixel (3, 4) less (2, 3) lands
    // at (1, 1).
    EXPECT_EQ(highlight.Image.pixel(1, 1), qRgb(0, 0, 0));
    EXPECT_EQ(highlight.Image.pixel(0, 0), qRgb(255, 255, 0));
    EXPECT_EQ(source.pixel(0, 0), qRgb(255, 255, 255)) << "the source is not touched";
}

TEST(HighlightShape, CopiesOnlyThePartOfTheRectangleInsideTheSource) {
    const QImage source = capture::testing::PositionedSource();
    for (const capture::testing::ClippedCopyCase& c : capture::testing::ClippedCopyCases(source.rect())) {
        SCOPED_TRACE(c.name);
        HighlightShape highlight;
        highlight.CaptureHighlight(source, c.rectangle);
        // A rectangle wholly outside the source leaves a null image, which has no pixels to
        // compare.
        if (c.bounds.isEmpty()) {
            EXPECT_TRUE(highlight.Bounds.isEmpty());
            EXPECT_TRUE(highlight.Image.isNull());
            continue;
        }
        EXPECT_EQ(highlight.Bounds, c.bounds);
        ASSERT_EQ(highlight.Image.size(), c.bounds.size());
        // The marker keeps red and green and drops blue: the copy shows where it came from.
        const auto marked = [&](QPoint p) { return source.pixel(p) & 0xFFFFFF00u; };
        // Two opposite corners are enough to expose a copy that is shifted against its bounds.
        EXPECT_EQ(highlight.Image.pixel(0, 0), marked(c.bounds.topLeft()));
        EXPECT_EQ(highlight.Image.pixel(c.bounds.width() - 1, c.bounds.height() - 1),
                  marked(c.bounds.bottomRight()));
    }
}
