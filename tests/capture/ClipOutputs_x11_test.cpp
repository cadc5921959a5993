/*
 * Copies rendered results to the X11 clipboard and has a separate xclip process fetch them as PNG,
 * then compares every pixel. The selection's owner must answer the request itself, so this process
 * keeps handling events while xclip runs. A rectangle and an ellipse are tried, covering opaque
 * and transparent corners.
 */
#include "capture/editor/ClipOutputs.h"

#include "capture/editor/ResultRenderer.h"
#include "capture/shapes/RectangleShape.h"
#include "capture/shapes/ShapeHistory.h"
#include "tests/capture/ClipOutputsTestSupport.h"
#include "tests/capture/ResultRendererTestSupport.h"
#include "tests/support/Wait.h"

#include <QProcess>

#include <gtest/gtest.h>

// Another client reads the clipboard while we serve it: the event loop must keep running.
TEST(ClipOutputsX11, CopiedResultIsReadByAnotherProgramPixelForPixel) {
    const QImage screenshot = render_test::PatternScreenshot(240, 160);
    capture::ShapeHistory history;
    auto frame = std::make_unique<capture::RectangleShape>();
    // The frame lies wholly inside the selection rendered below, so the copied picture includes a
    // drawn shape as well as the screenshot.
    frame->Setup(QRect(40, 30, 80, 50), Qt::red, 3);
    history.Add(std::move(frame));
    for (capture::CaptureShapes shape :
         {capture::CaptureShapes::Rectangle, capture::CaptureShapes::Ellipse}) {
        SCOPED_TRACE(int(shape));
        outputs_test::Host host;
        host.image = capture::ResultRenderer::RenderResult(screenshot, screenshot.size(),
                                                           QRect(25, 15, 150, 100), shape, history);
        ASSERT_TRUE(host.Outputs().Copy());

        QProcess xclip;
        xclip.start(QStringLiteral("xclip"),
                    {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-t"),
                     QStringLiteral("image/png"), QStringLiteral("-o")});
        ASSERT_TRUE(xclip.waitForStarted(5000));
        // Waiting through the event loop matters: a blocking wait would leave the clipboard
        // request unanswered, and both sides would stall until a timeout.
        ASSERT_TRUE(testing_support::WaitUntil([&] { return xclip.state() == QProcess::NotRunning; }, 10000));
        ASSERT_EQ(xclip.exitCode(), 0) << xclip.readAllStandardError().toStdString();
        const QImage read = QImage::fromData(xclip.readAllStandardOutput(), "PNG");
        ASSERT_EQ(read.size(), host.image.size());
        // Both images are brought to one unpremultiplied format, so the comparison is of equal
        // pixel values and not of storage layouts.
        const QImage expected = host.image.convertToFormat(QImage::Format_ARGB32);
        const QImage got = read.convertToFormat(QImage::Format_ARGB32);
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                differing += expected.pixel(x, y) != got.pixel(x, y);
        EXPECT_EQ(differing, 0);
        // Outside the ellipse the corner must stay transparent on its way through the clipboard;
        // the rectangle fills its corner and is opaque there.
        EXPECT_EQ(qAlpha(got.pixel(0, 0)), shape == capture::CaptureShapes::Ellipse ? 0 : 255);
    }
}
