// The rubber bands the annotation tools paint while a drag runs.
#include "capture/editor/AnnotationTools.h"

#include "capture/shapes/BlurShape.h"
#include "capture/shapes/HighlightShape.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace capture;

namespace {

TEST(AnnotationTools, AreaToolsPreviewAsAFrameInTheirColour) {
    struct Case {
        DrawStyle tool;
        QColor colour;
        bool dashed;
    };
    const QColor limeGreen(50, 205, 50);
    const QColor darkBlue(0, 0, 139);
    // The editor paints with antialiasing: a line between pixel rows would smear over two.
    for (const bool antialiased : {false, true})
        for (const Case& c : {Case{DrawStyle::Text, limeGreen, true}, Case{DrawStyle::Blur, darkBlue, false},
                              Case{DrawStyle::Highlight, darkBlue, false}}) {
            SCOPED_TRACE(static_cast<int>(c.tool));
            SCOPED_TRACE(antialiased ? "antialiased" : "aliased");
            QImage image(100, 80, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                QPainter g(&image);
                g.setRenderHint(QPainter::Antialiasing, antialiased);
                // The red and the width are the pen's, which these frames do not use.
                AnnotationTools::DrawPreview(g, ToolGesture{c.tool, {10, 10}, {70, 50}, {}, Qt::red, 5.0f});
            }
            // The top edge from its left end: every pixel the frame paints has its colour.
            // (Antialiased, the corner pixel where the outline starts is not wholly covered.)
            int painted = antialiased ? 1 : 0;
            for (int x = antialiased ? 11 : 10; x < 70; ++x) {
                const QColor p = image.pixelColor(x, 10);
                if (p == Qt::white)
                    continue;
                EXPECT_EQ(p, c.colour) << x;
                ++painted;
            }
            EXPECT_EQ(image.pixelColor(11, 10), c.colour) << "the frame starts at the drag's corner";
            EXPECT_EQ(image.pixelColor(40, 30), QColor(Qt::white)) << "a frame, not a fill";
            for (int x = 12; x < 68; ++x) {
                EXPECT_EQ(image.pixelColor(x, 9), QColor(Qt::white)) << "nothing above the top line " << x;
                EXPECT_EQ(image.pixelColor(x, 11), QColor(Qt::white)) << "nothing below the top line " << x;
            }
            for (int y = 12; y < 48; ++y)
                EXPECT_EQ(image.pixelColor(9, y), QColor(Qt::white)) << "nothing left of the left line " << y;
            if (c.dashed) {
                EXPECT_GT(painted, 10);
                EXPECT_LT(painted, 60) << "dashed";
            } else {
                EXPECT_EQ(painted, 60);
            }
        }
}

// Blur and highlight copy from the screenshot only what it holds, and leave no shape where it
// holds nothing of their area.
TEST(AnnotationTools, PixelToolsTakeOnlyThePartInsideTheScreenshot) {
    QImage screenshot(200, 100, QImage::Format_RGB32);
    screenshot.fill(Qt::white);
    struct Case {
        const char* name;
        QPoint from, to;
        QRect bounds; // empty: no shape
    };
    const Case cases[] = {
        {"inside", {10, 20}, {60, 70}, QRect(10, 20, 50, 50)},
        {"overhanging the bottom right", {150, 80}, {260, 160}, QRect(150, 80, 50, 20)},
        {"wholly outside", {300, 300}, {400, 400}, QRect()},
    };
    for (const DrawStyle tool : {DrawStyle::Blur, DrawStyle::Highlight})
        for (const Case& c : cases) {
            SCOPED_TRACE(static_cast<int>(tool));
            SCOPED_TRACE(c.name);
            const auto shape =
                AnnotationTools::CreateShape(ToolGesture{tool, c.from, c.to, {}, Qt::red, 2.0f}, screenshot);
            if (c.bounds.isEmpty()) {
                EXPECT_EQ(shape, nullptr);
                continue;
            }
            ASSERT_NE(shape, nullptr);
            EXPECT_EQ(shape->Bounds, c.bounds);
            const QImage& pixels = tool == DrawStyle::Blur ? static_cast<const BlurShape&>(*shape).Image
                                                           : static_cast<const HighlightShape&>(*shape).Image;
            EXPECT_EQ(pixels.size(), c.bounds.size());
        }
}

} // namespace
