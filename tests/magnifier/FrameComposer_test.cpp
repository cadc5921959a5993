/*
 * Checks how a magnifier frame is made: a block is grabbed from the screen, coloured and combined
 * with the pointer, then scaled to the target size. The fake screen gives each pixel a colour that
 * encodes its coordinates, so a block pixel tells which screen pixel it came from and a shift by
 * one shows at once. The gray matrix is also tested by itself, against a separate calculation of
 * the same weights.
 */
#include "magnifier/ColorMatrix.h"
#include "magnifier/FrameComposer.h"
#include "tests/magnifier/FakeScreen.h"

#include <gtest/gtest.h>

using magnifier::ColorMatrix;
using magnifier::ColorMode;
using magnifier::FrameComposer;
using magnifier_tests::CoordinateColour;
using magnifier_tests::FakeScreen;

namespace {

// The weights add up to 1, and adding 0.5 before the cut to int rounds to nearest. The orange
// pointer (250, 120, 10) gives 75 + 70.8 + 1.1 = 146.9, so 147.
int Gray(QRgb c) {
    return int(0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c) + 0.5);
}

// One step of tolerance per channel, because the code under test may round differently from
// Gray().
void ExpectNear(QRgb actual, int r, int g, int b, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(qRed(actual), r, 1);
    EXPECT_NEAR(qGreen(actual), g, 1);
    EXPECT_NEAR(qBlue(actual), b, 1);
}

// A 4 x 4 pointer: opaque orange with a transparent top-left pixel.
QImage Pointer() {
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgb(250, 120, 10));
    image.setPixel(0, 0, 0);
    return image;
}

TEST(FrameComposer, ColourModesTreatThePointerAsTheyShould) {
    FakeScreen screen;
    FrameComposer::Request request;
    request.source = QRect(300, 200, 40, 30);
    // Relative to the block, not the screen: the 4 x 4 pointer covers columns 10 to 13 and rows 12
    // to 15. So (10, 12) is its transparent pixel, (11, 13) an opaque one, and (3, 4) lies clear
    // of it.
    request.cursorPoint = QPoint(10, 12);
    struct Case {
        ColorMode mode;
        const char* name;
    };
    for (const Case& c : {Case{ColorMode::Normal, "normal"}, Case{ColorMode::Invert, "invert"},
                          Case{ColorMode::Grayscale, "grayscale"}}) {
        SCOPED_TRACE(c.name);
        request.mode = c.mode;
        const QImage block = FrameComposer::ComposeBlock(screen, request, Pointer());
        ASSERT_EQ(block.size(), QSize(40, 30));
        const QRgb screenPixel = CoordinateColour(300 + 3, 200 + 4);
        const QRgb underTransparent = CoordinateColour(300 + 10, 200 + 12);
        const QRgb pointer = qRgb(250, 120, 10);
        const int pointerGray = Gray(pointer);
        switch (c.mode) {
        case ColorMode::Normal:
            EXPECT_EQ(block.pixel(3, 4), screenPixel);
            EXPECT_EQ(block.pixel(11, 13), pointer);
            EXPECT_EQ(block.pixel(10, 12), underTransparent);
            break;
        case ColorMode::Invert:
            // The screen is inverted, the pointer drawn afterwards keeps its colours.
            EXPECT_EQ(block.pixel(3, 4), screenPixel ^ 0xffffff);
            EXPECT_EQ(block.pixel(11, 13), pointer);
            EXPECT_EQ(block.pixel(10, 12), underTransparent ^ 0xffffff);
            break;
        case ColorMode::Grayscale:
            // The pointer is grayed with the screen.
            ExpectNear(block.pixel(3, 4), Gray(screenPixel), Gray(screenPixel), Gray(screenPixel), "screen");
            ExpectNear(block.pixel(11, 13), pointerGray, pointerGray, pointerGray, "pointer");
            break;
        }
    }
}

TEST(FrameComposer, OffTheScreenIsWhiteOnlyWithTheLockedPointer) {
    FakeScreen screen(QRect(0, 0, 800, 600));
    FrameComposer::Request request;
    // The source spans x -10 to 19 and y 590 to 609. On the 800 x 600 screen that leaves block
    // columns 10 to 29 and rows 0 to 9; the pixels checked below sit on both sides of these
    // limits.
    request.source = QRect(-10, 590, 30, 20); // off the left and the bottom
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "locked" : "free");
        request.locked = locked;
        const QImage block = FrameComposer::ComposeBlock(screen, request, QImage());
        ASSERT_EQ(block.size(), QSize(30, 20));
        const QRgb off = locked ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        EXPECT_EQ(block.pixel(0, 0), off);
        EXPECT_EQ(block.pixel(9, 5), off);
        EXPECT_EQ(block.pixel(15, 15), off);
        EXPECT_EQ(block.pixel(10, 0), CoordinateColour(0, 590));
        EXPECT_EQ(block.pixel(29, 9), CoordinateColour(19, 599));
        // Only what lies on the screen is asked of the server.
        EXPECT_EQ(screen.lastGrab, QRect(0, 590, 20, 10));
    }
    // On the screen nothing is filled, locked or not.
    request.source = QRect(100, 100, 30, 20);
    request.locked = true;
    const QImage block = FrameComposer::ComposeBlock(screen, request, QImage());
    EXPECT_EQ(block.pixel(0, 0), CoordinateColour(100, 100));
    EXPECT_EQ(block.pixel(29, 19), CoordinateColour(129, 119));
}

TEST(FrameComposer, ScalesByNearestNeighbour) {
    QImage block(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            block.setPixel(x, y, CoordinateColour(x, y));
    // One composer serves all the sizes in turn, so anything it kept from an earlier size would
    // spoil the next frame.
    FrameComposer composer;
    for (const QSize target : {QSize(6, 4), QSize(9, 2), QSize(3, 2), QSize(7, 5), QSize(1, 1)}) {
        SCOPED_TRACE(std::to_string(target.width()) + "x" + std::to_string(target.height()));
        QImage frame(target, QImage::Format_RGB32);
        composer.Scale(block, frame);
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) {
                // The block pixel under the target pixel's centre.
                const int bx = int((x + 0.5) * 3 / target.width());
                const int by = int((y + 0.5) * 2 / target.height());
                ASSERT_EQ(frame.pixel(x, y), CoordinateColour(bx, by)) << x << "," << y;
            }
    }
}

TEST(ColorMatrix, GrayscaleRowsAndResults) {
    const ColorMatrix gray = ColorMatrix::Grayscale();
    for (int column = 0; column < 3; ++column) {
        // The row is the input channel and the column the output channel. Equal values along a row
        // make all three outputs the same gray.
        EXPECT_FLOAT_EQ(gray.At(0, column), 0.3f);
        EXPECT_FLOAT_EQ(gray.At(1, column), 0.59f);
        EXPECT_FLOAT_EQ(gray.At(2, column), 0.11f);
    }
    // The format is not premultiplied, so colour and alpha are stored apart. Even the blue pixel
    // with alpha 0 keeps its colour and must come out as gray 28.
    QImage image(5, 1, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgba(255, 0, 0, 255), qRgba(0, 255, 0, 200), qRgba(0, 0, 255, 0),
                            qRgba(255, 255, 255, 255), qRgba(17, 99, 201, 128)};
    for (int x = 0; x < 5; ++x)
        image.setPixel(x, 0, colours[x]);
    gray.Apply(image);
    for (int x = 0; x < 5; ++x) {
        SCOPED_TRACE(x);
        const int g = Gray(colours[x]);
        ExpectNear(image.pixel(x, 0), g, g, g, "gray");
        EXPECT_EQ(qAlpha(image.pixel(x, 0)), qAlpha(colours[x])); // alpha unchanged
    }
}

} // namespace
