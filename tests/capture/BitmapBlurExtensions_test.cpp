/*
 * Tests the box blur against hand-worked rows and against a slow reference written from the
 * definition. Blur averages along the rows and then along the columns, each pass truncating its
 * means, while BlurHorizontal and BlurVertical run one pass alone. The small helpers build images
 * and read them back; ReferencePass supplies the expected pixels where working them out by hand is
 * impractical. All passes change the image they are given, so the tests hand them copies when the
 * source is needed again.
 */
#include "capture/shapes/BitmapBlurExtensions.h"

#include <QImage>
#include <QRandomGenerator>

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using capture::BitmapBlurExtensions;

namespace {

// One row of red values (blue and green 0, alpha as given).
QImage RedRow(const std::vector<int>& reds, int alpha = 255) {
    QImage image(static_cast<int>(reds.size()), 1, QImage::Format_ARGB32);
    for (int x = 0; x < image.width(); ++x)
        image.setPixel(x, 0, qRgba(reds[static_cast<std::size_t>(x)], 0, 0, alpha));
    return image;
}

std::vector<int> Reds(const QImage& image) {
    std::vector<int> reds;
    for (int x = 0; x < image.width(); ++x)
        reds.push_back(qRed(image.pixel(x, 0)));
    return reds;
}

// The fixed seed gives the same pixels on every run, so a failure can be repeated. Alpha is random
// too, which tests that the passes make every pixel opaque.
QImage RandomImage(int width, int height, quint32 seed) {
    QImage image(width, height, QImage::Format_ARGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate());
    return image;
}

// The definition, computed independently with prefix sums: each channel of each pixel becomes the
// truncated mean of its window [p - range / 2, p + range / 2] clipped to the line; alpha 255.
QImage ReferencePass(const QImage& in, int range, bool horizontal) {
    QImage out = in.convertToFormat(QImage::Format_ARGB32);
    // The length runs along the blur direction and the lines lie across it, so one loop serves
    // both passes.
    const qint64 length = horizontal ? in.width() : in.height();
    const qint64 lines = horizontal ? in.height() : in.width();
    const qint64 half = range / 2;
    for (qint64 line = 0; line < lines; ++line) {
        const auto pixelAt = [&](qint64 p) {
            return horizontal ? QPoint(int(p), int(line)) : QPoint(int(line), int(p));
        };
        // Entry i holds the sum of the first i values, hence the extra entry for the empty sum. A
        // window's sum is then one subtraction: for reds 0, 30, 90 the sums are 0, 0, 30, 120, and
        // the window of pixels 1 to 2 gives 120 - 0 = 120.
        std::vector<qint64> prefix[3];
        for (auto& channel : prefix)
            channel.assign(static_cast<std::size_t>(length + 1), 0);
        for (qint64 p = 0; p < length; ++p) {
            const QRgb c = in.pixel(pixelAt(p));
            const int values[3] = {qRed(c), qGreen(c), qBlue(c)};
            for (int k = 0; k < 3; ++k)
                prefix[k][std::size_t(p + 1)] = prefix[k][std::size_t(p)] + values[k];
        }
        for (qint64 p = 0; p < length; ++p) {
            // Clipping shortens the window at the ends, and the divisor hi - lo + 1 shrinks with
            // it. With range 3 on 0, 30, 90 the first pixel averages two values, 30 / 2 = 15, not
            // three.
            const qint64 lo = std::max<qint64>(p - half, 0);
            const qint64 hi = std::min<qint64>(p + half, length - 1);
            int mean[3];
            for (int k = 0; k < 3; ++k)
                mean[k] = int((prefix[k][std::size_t(hi + 1)] - prefix[k][std::size_t(lo)]) / (hi - lo + 1));
            out.setPixel(pixelAt(p), qRgba(mean[0], mean[1], mean[2], 255));
        }
    }
    return out;
}

// Takes the image by value, so the caller's copy keeps its pixels for later comparison. A failed
// status is reported with EXPECT because ASSERT cannot be used in a function that returns a value.
QImage Blurred(QImage image, int range) {
    const platform::Status status = BitmapBlurExtensions::Blur(image, range);
    EXPECT_TRUE(status.ok()) << status.message().toStdString();
    return image;
}

} // namespace

TEST(BitmapBlurExtensions, WorkedExamples) {
    struct Case {
        const char* name;
        std::vector<int> reds;
        int range;
        std::vector<int> expected;
    };
    // In the edge row, range 7 reaches three pixels to each side. The first window holds 4 pixels,
    // 255 / 4 = 63, the next 5 and then 6, giving 51 and 42; the fifth pixel's window starts at
    // index 1 and misses the 255.
    const Case cases[] = {
        {"windows of 2, 3 and 2 pixels", {0, 30, 90}, 3, {15, 40, 60}},
        {"means truncate", {0, 1}, 3, {0, 0}},
        {"range 1 keeps the colours", {7, 200, 13}, 1, {7, 200, 13}},
        {"range wider than the row", {0, 30, 90, 3}, 41, {30, 30, 30, 30}},
        {"an edge averages only existing pixels", {255, 0, 0, 0, 0, 0}, 7, {63, 51, 42, 42, 0, 0}},
        {"a single pixel", {77}, 5, {77}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage out = Blurred(RedRow(c.reds, 128), c.range);
        EXPECT_EQ(Reds(out), c.expected);
        for (int x = 0; x < out.width(); ++x) {
            EXPECT_EQ(qAlpha(out.pixel(x, 0)), 255) << "semi-transparent input comes out opaque";
            EXPECT_EQ(qGreen(out.pixel(x, 0)), 0);
            EXPECT_EQ(qBlue(out.pixel(x, 0)), 0);
        }
    }
}

TEST(BitmapBlurExtensions, RangeWiderThanImageAveragesRowsThenColumns) {
    QImage image(3, 2, QImage::Format_ARGB32);
    const int reds[2][3] = {{0, 30, 91}, {60, 61, 60}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(reds[y][x], 0, 0));
    // Row means 40 and 60 (truncated), then their mean 50.
    const QImage out = Blurred(image, 9);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(qRed(out.pixel(x, y)), 50) << x << "," << y;
}

TEST(BitmapBlurExtensions, ConstantImageStaysConstant) {
    QImage image(53, 31, QImage::Format_ARGB32);
    image.fill(qRgba(17, 130, 250, 7));
    // The ranges run from no blur at all to windows that cover the whole image from any pixel: 201
    // reaches 100 pixels each way over an image of 53 by 31. A wrong divisor at a clipped edge
    // would show as a changed colour.
    for (int range : {1, 7, 61, 201}) {
        SCOPED_TRACE(range);
        const QImage out = Blurred(image, range);
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                ASSERT_EQ(out.pixel(x, y), qRgba(17, 130, 250, 255)) << x << "," << y;
    }
}

TEST(BitmapBlurExtensions, ImpulseSpreadsExactlyOverTheRange) {
    struct Case {
        int range;
        int value; // floor(floor(255 / range) / range)
    };
    // For range 7 the row pass leaves 255 / 7 = 36 and the column pass 36 / 7 = 5. Dividing once
    // by 49 would also give 5, but range 13 tells the same story in two steps: 19, then 1.
    for (const Case& c : {Case{7, 5}, Case{13, 1}, Case{3, 28}}) {
        SCOPED_TRACE(c.range);
        QImage image(41, 41, QImage::Format_ARGB32);
        image.fill(qRgb(0, 0, 0));
        // The white pixel is far enough from the edges that no window holding it is clipped: with
        // range 13 those windows lie between 8 and 32, so the divisor is the full range.
        image.setPixel(20, 20, qRgb(255, 255, 255));
        const QImage out = Blurred(image, c.range);
        const int half = c.range / 2;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x) {
                const bool inside = std::abs(x - 20) <= half && std::abs(y - 20) <= half;
                const int v = inside ? c.value : 0;
                ASSERT_EQ(out.pixel(x, y), qRgb(v, v, v)) << x << "," << y;
            }
    }
}

// Every edge, every window width and both the 32-bit and the 64-bit paths (windows wider than
// 8192 pixels) against the definition.
TEST(BitmapBlurExtensions, PassesMatchTheDefinition) {
    struct Case {
        int width;
        int height;
        int range;
    };
    // 37 by 23 is blurred with windows from one pixel to wider than the image, and the 9000-pixel
    // lines put ranges on both sides of 8192 in each direction. INT_MAX is odd and so a valid
    // range, which the window arithmetic must survive without overflow.
    const Case cases[] = {{37, 23, 1},     {37, 23, 3},     {37, 23, 7},     {37, 23, 13},    {37, 23, 45},
                          {37, 23, 75},    {1, 9, 5},       {9, 1, 5},       {9000, 2, 8191}, {9000, 2, 9001},
                          {2, 9000, 8193}, {3, 9000, 8191}, {40, 5, INT_MAX}};
    quint32 seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " r" +
                     std::to_string(c.range));
        const QImage source = RandomImage(c.width, c.height, seed++);
        const QImage horizontal = ReferencePass(source, c.range, true);
        // The second pass reads the truncated output of the first, so rows before columns is part
        // of the expected result.
        const QImage both = ReferencePass(horizontal, c.range, false);

        // Each pass starts from its own copy of the source, since it overwrites its argument.
        QImage h = source;
        ASSERT_TRUE(BitmapBlurExtensions::BlurHorizontal(h, c.range).ok());
        EXPECT_EQ(h, horizontal);
        QImage v = source;
        ASSERT_TRUE(BitmapBlurExtensions::BlurVertical(v, c.range).ok());
        EXPECT_EQ(v, ReferencePass(source, c.range, false));
        EXPECT_EQ(Blurred(source, c.range), both);
    }
}

TEST(BitmapBlurExtensions, OtherFormatsAreBlurredAsArgb) {
    QImage image = RedRow({0, 30, 90}).convertToFormat(QImage::Format_RGB888);
    ASSERT_TRUE(BitmapBlurExtensions::Blur(image, 3).ok());
    // The caller's image itself changes format, not just its pixels.
    EXPECT_EQ(image.format(), QImage::Format_ARGB32);
    EXPECT_EQ(Reds(image), (std::vector<int>{15, 40, 60}));
}

TEST(BitmapBlurExtensions, RefusesEvenAndNonPositiveRanges) {
    const QImage original = RandomImage(8, 5, 99);
    // -1 and -7 are odd, so testing for even numbers alone would let them through.
    for (int range : {2, 0, 100, -1, -7, INT_MIN}) {
        SCOPED_TRACE(range);
        using Pass = platform::Status (*)(QImage&, int);
        for (Pass pass : {Pass(&BitmapBlurExtensions::Blur), Pass(&BitmapBlurExtensions::BlurHorizontal),
                          Pass(&BitmapBlurExtensions::BlurVertical)}) {
            QImage image = original;
            const platform::Status status = pass(image, range);
            EXPECT_FALSE(status.ok());
            EXPECT_FALSE(status.message().isEmpty());
            // A refused call must leave the image as it was.
            EXPECT_EQ(image, original);
        }
    }
}
