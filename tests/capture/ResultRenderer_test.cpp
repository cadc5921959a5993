/*
 * Checks the picture that a capture produces from a screenshot, a selection, a capture shape and
 * the drawn shapes. Most tests probe single pixels against a patterned screenshot or a shape's
 * pure colour, moving between desktop and result coordinates by the selection's top-left corner.
 * The last test compares the renderer pixel by pixel with a simple reference, which paints the
 * whole desktop and then copies the selection out of it. Expected screenshot pixels have their
 * alpha forced to 255, because the result must be opaque wherever it shows the desktop.
 */
#include "capture/editor/ResultRenderer.h"

#include "tests/capture/ResultRendererTestSupport.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

using capture::CaptureShapes;
using capture::ResultRenderer;
using capture::ShapeHistory;
using render_test::PatternScreenshot;

namespace {

constexpr QSize kDesktop(240, 160);

// The plain form of the rendering: the whole desktop painted first, then the selection's area
// copied out of it, through the ellipse when the capture is one.
QImage RenderThroughDesktop(const QImage& screenshot, const QRect& selection, CaptureShapes shape,
                            const ShapeHistory& history) {
    // The image is exactly as large as the desktop, so whatever a shape paints past the edge is
    // cut off here and cannot reach the result.
    QImage full(kDesktop, QImage::Format_ARGB32_Premultiplied);
    full.fill(Qt::transparent);
    {
        // The inner block ends this painter before the image is used as a source below.
        QPainter painter(&full);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        painter.drawImage(QPoint(0, 0), screenshot);
        // Leaves out what the renderer itself would not take, such as a text still being typed;
        // otherwise the two pictures would differ by its frame.
        for (const auto& drawn : history.Shapes())
            if (ResultRenderer::IsInResult(*drawn))
                drawn->Paint(painter);
    }
    QImage result(selection.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (shape == CaptureShapes::Ellipse) {
        QPainterPath ellipse;
        ellipse.addEllipse(QRectF(0, 0, selection.width(), selection.height()));
        // The clip must be set before the copy, as it affects only later drawing; the corners then
        // keep their transparent fill.
        painter.setClipPath(ellipse);
    }
    // Only the part on the desktop has pixels to copy. The selection -25,-12 of 90 x 70 leaves 0,0
    // of 65 x 58, drawn at 25,12 in the result; the rest stays transparent.
    const QRect onDesktop = selection & QRect(QPoint(0, 0), kDesktop);
    painter.drawImage(onDesktop.topLeft() - selection.topLeft(), full, onDesktop);
    return result;
}

QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y);
}

} // namespace

TEST(ResultRenderer, RectangleIsTheScreenshotAreaUnscaledAndOpaque) {
    const QImage screenshot = PatternScreenshot(kDesktop.width(), kDesktop.height());
    const ShapeHistory none;
    const QRect selection(37, 21, 101, 67);
    // A free-form capture gives the same full, opaque rectangle as a rectangular one.
    for (CaptureShapes shape : {CaptureShapes::Rectangle, CaptureShapes::FreeForm}) {
        SCOPED_TRACE(int(shape));
        const QImage result = ResultRenderer::RenderResult(screenshot, kDesktop, selection, shape, none);
        ASSERT_EQ(result.size(), selection.size());
        EXPECT_TRUE(result.hasAlphaChannel());
        EXPECT_EQ(result.depth(), 32);
        // Counted and checked once, so that a wrong offset gives one failure and not one for each
        // of the 6767 pixels.
        int mismatches = 0;
        for (int y = 0; y < result.height(); ++y)
            for (int x = 0; x < result.width(); ++x)
                mismatches += At(result, x, y) !=
                              (screenshot.pixel(selection.x() + x, selection.y() + y) | 0xff000000u);
        EXPECT_EQ(mismatches, 0) << "every pixel opaque and the screenshot's own";
    }
}

TEST(ResultRenderer, EllipseLeavesTheCornersTransparent) {
    const QImage screenshot = PatternScreenshot(kDesktop.width(), kDesktop.height());
    const QRect selection(40, 30, 120, 80);
    const QImage result =
        ResultRenderer::RenderResult(screenshot, kDesktop, selection, CaptureShapes::Ellipse, ShapeHistory());
    ASSERT_EQ(result.size(), selection.size());
    const int right = selection.width() - 1;
    const int bottom = selection.height() - 1;
    // The last two points lie further in but still outside the curve. For 8,4 the pixel centre is
    // 51.5 and 35.5 from the centre, with half axes 60 and 40: 0.74 + 0.79 is above 1.
    for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom),
                                QPoint(8, 4), QPoint(right - 8, bottom - 4)}) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y()).toStdString());
        EXPECT_EQ(qAlpha(At(result, corner.x(), corner.y())), 0);
    }
    const QPoint centre(selection.width() / 2, selection.height() / 2);
    EXPECT_EQ(At(result, centre.x(), centre.y()),
              screenshot.pixel(selection.topLeft() + centre) | 0xff000000u);
    // The ends of the axes lie inside the ellipse, a pixel in from its edge.
    EXPECT_EQ(qAlpha(At(result, centre.x(), 2)), 255);
    EXPECT_EQ(qAlpha(At(result, 2, centre.y())), 255);
}

TEST(ResultRenderer, SelectionOffTheDesktopIsTransparentThere) {
    const QImage screenshot = PatternScreenshot(kDesktop.width(), kDesktop.height());
    ShapeHistory history;
    // A shape running past the desktop's edge must not show beyond it either.
    auto frame = std::make_unique<capture::RectangleShape>();
    frame->Setup(QRect(-30, -30, 300, 220), Qt::red, 8);
    history.Add(std::move(frame));
    struct Case {
        const char* name;
        QRect selection;
        QPoint outside; // in the result
        QPoint inside;  // in the result
    };
    // Adding the selection's corner turns a result point into a desktop point: in the first case
    // 5,5 is -15,-5, off the desktop, and 40,30 is 20,20, on it.
    const Case cases[] = {
        {"off the top left", QRect(-20, -10, 60, 40), QPoint(5, 5), QPoint(40, 30)},
        {"off the bottom right", QRect(200, 130, 60, 50), QPoint(55, 45), QPoint(20, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage result = ResultRenderer::RenderResult(screenshot, kDesktop, c.selection,
                                                           CaptureShapes::Rectangle, history);
        ASSERT_EQ(result.size(), c.selection.size());
        // Zero means colour and alpha alike, so no trace of screenshot or shape is left there.
        EXPECT_EQ(At(result, c.outside.x(), c.outside.y()), 0u) << "fully transparent";
        EXPECT_EQ(At(result, c.inside.x(), c.inside.y()),
                  screenshot.pixel(c.selection.topLeft() + c.inside) | 0xff000000u);
    }
}

TEST(ResultRenderer, ShapesAreInTheResultButThePendingTextIsNot) {
    const QImage screenshot = PatternScreenshot(kDesktop.width(), kDesktop.height());
    const QRect selection(10, 10, 200, 140);
    ShapeHistory history;
    auto rectangle = std::make_unique<capture::RectangleShape>();
    rectangle->Setup(QRect(50, 40, 60, 50), Qt::red, 3);
    history.Add(std::move(rectangle));
    history.Add(render_test::Text(QRect(30, 100, 150, 40), QStringLiteral("WWWW"), true));
    // The box being typed in: its dashed frame is the only thing it would paint.
    const QRect pending(120, 20, 80, 60);
    // Empty and not committed, which is what makes it a pending text.
    history.Add(render_test::Text(pending, QString(), false));

    const QImage result =
        ResultRenderer::RenderResult(screenshot, kDesktop, selection, CaptureShapes::Rectangle, history);
    ASSERT_EQ(result.size(), selection.size());
    // The rectangle's outline lies on its edge, in client coordinates offset by the selection.
    EXPECT_EQ(At(result, 50 - 10, 60 - 10), qRgb(255, 0, 0));
    EXPECT_EQ(At(result, 80 - 10, 40 - 10), qRgb(255, 0, 0));
    // The middle of the rectangle must still show the screenshot, as the shape has no fill.
    EXPECT_EQ(At(result, 80 - 10, 65 - 10), screenshot.pixel(80, 65) | 0xff000000u) << "outline only";

    int textPixels = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 30; x < 180; ++x)
            textPixels += qGreen(At(result, x - 10, y - 10)) == 255 && qRed(At(result, x - 10, y - 10)) == 0;
    EXPECT_GT(textPixels, 20) << "the committed text is drawn";

    int frameChanges = 0;
    // Walks the top and bottom rows of the box, 20 and 79, over its full width. Neither the red
    // rectangle nor the committed text reaches them, so any change would be the frame.
    for (int x = pending.left(); x <= pending.right(); ++x)
        for (int y : {pending.top(), pending.bottom()})
            frameChanges += At(result, x - 10, y - 10) != (screenshot.pixel(x, y) | 0xff000000u);
    EXPECT_EQ(frameChanges, 0) << "no trace of the pending text's frame";
}

TEST(ResultRenderer, WholeDesktopSelectionGivesADesktopSizeResultWithTheAnnotations) {
    // The full-screen and whiteboard modes select the whole client area.
    const QImage screenshot = PatternScreenshot(kDesktop.width(), kDesktop.height());
    ShapeHistory history;
    auto rectangle = std::make_unique<capture::RectangleShape>();
    rectangle->Setup(QRect(200, 120, 30, 30), Qt::blue, 2);
    history.Add(std::move(rectangle));
    const QImage result = ResultRenderer::RenderResult(screenshot, kDesktop, QRect(QPoint(0, 0), kDesktop),
                                                       CaptureShapes::Rectangle, history);
    ASSERT_EQ(result.size(), kDesktop);
    // On the left edge of the blue outline, halfway down; the two corner pixels after it show that
    // the screenshot is neither shifted nor cropped.
    EXPECT_EQ(At(result, 200, 135), qRgb(0, 0, 255));
    EXPECT_EQ(At(result, 0, 0), screenshot.pixel(0, 0) | 0xff000000u);
    EXPECT_EQ(At(result, 239, 159), screenshot.pixel(239, 159) | 0xff000000u);
}

TEST(ResultRenderer, RendersAfreshEachTime) {
    const QImage screenshot = PatternScreenshot(kDesktop.width(), kDesktop.height());
    const QRect selection(0, 0, 100, 100);
    ShapeHistory history;
    const QImage first =
        ResultRenderer::RenderResult(screenshot, kDesktop, selection, CaptureShapes::Rectangle, history);
    auto rectangle = std::make_unique<capture::RectangleShape>();
    rectangle->Setup(QRect(10, 10, 50, 50), Qt::red, 4);
    history.Add(std::move(rectangle));
    const QImage second =
        ResultRenderer::RenderResult(screenshot, kDesktop, selection, CaptureShapes::Rectangle, history);
    // Read only after the second rendering, so it would also show a result that shares its pixels
    // with a later one. The point 10,30 lies on the new rectangle's left edge.
    EXPECT_EQ(At(first, 10, 30), screenshot.pixel(10, 30) | 0xff000000u) << "earlier result untouched";
    EXPECT_EQ(At(second, 10, 30), qRgb(255, 0, 0));
}

TEST(ResultRenderer, NothingForAnEmptySelection) {
    const QImage screenshot = PatternScreenshot(kDesktop.width(), kDesktop.height());
    // A default QRect has width and height 0, and the answer is a null image, not one of size 0
    // with a format.
    EXPECT_TRUE(
        ResultRenderer::RenderResult(screenshot, kDesktop, QRect(), CaptureShapes::Rectangle, ShapeHistory())
            .isNull());
}

TEST(ResultRenderer, SelectionOnlyRenderingEqualsTheWholeDesktopRendering) {
    const QImage screenshot = PatternScreenshot(kDesktop.width(), kDesktop.height());
    ShapeHistory history;
    render_test::AddOneOfEach(history, screenshot);
    // A pending text goes in as well, so that both ways of rendering have something to leave out.
    history.Add(render_test::Text(QRect(150, 60, 60, 40), QString(), false));
    // The whole desktop, a part inside it, one past the top left, one past the bottom right, a
    // single pixel, and a band that runs past both the left and right edges.
    const QRect selections[] = {
        QRect(0, 0, 240, 160),   QRect(13, 17, 151, 97), QRect(-25, -12, 90, 70),
        QRect(190, 120, 80, 60), QRect(100, 50, 1, 1),   QRect(-50, 40, 400, 30),
    };
    for (CaptureShapes shape : {CaptureShapes::Rectangle, CaptureShapes::Ellipse, CaptureShapes::FreeForm})
        for (const QRect& selection : selections) {
            SCOPED_TRACE(QStringLiteral("shape %1, selection %2,%3 %4x%5")
                             .arg(int(shape))
                             .arg(selection.x())
                             .arg(selection.y())
                             .arg(selection.width())
                             .arg(selection.height())
                             .toStdString());
            const QImage fast = ResultRenderer::RenderResult(screenshot, kDesktop, selection, shape, history);
            const QImage plain = RenderThroughDesktop(screenshot, selection, shape, history);
            // Fatal, because the loop below reads the reference image by the other image's width
            // and height.
            ASSERT_EQ(fast.size(), plain.size());
            int differing = 0;
            // Compared without tolerance, so smoothed shape edges and the rim of the ellipse must
            // come out the same to the last bit.
            for (int y = 0; y < fast.height(); ++y)
                for (int x = 0; x < fast.width(); ++x)
                    differing += At(fast, x, y) != At(plain, x, y);
            EXPECT_EQ(differing, 0);
        }
}
