#include "platform/drawing/ColorQuantizer.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <set>

using platform::drawing::ColorQuantizer;
using platform::drawing::IndexedImage;

namespace {

struct Error {
    double mean = 0;
    int worst = 0;
};

// Per channel, over the opaque pixels; a transparent pixel must map to the transparent index.
Error Measure(const QImage& image, const IndexedImage& indexed) {
    Error error;
    std::uint64_t total = 0, samples = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb want = image.pixel(x, y);
            const int index = indexed.pixels[std::size_t(y) * std::size_t(image.width()) + std::size_t(x)];
            if (qAlpha(want) == 0) {
                EXPECT_EQ(index, indexed.transparentIndex);
                continue;
            }
            EXPECT_NE(index, indexed.transparentIndex);
            const QRgb got = indexed.palette[index];
            for (int d : {qRed(want) - qRed(got), qGreen(want) - qGreen(got), qBlue(want) - qBlue(got)}) {
                total += std::uint64_t(std::abs(d));
                error.worst = std::max(error.worst, std::abs(d));
                ++samples;
            }
        }
    }
    error.mean = samples ? double(total) / double(samples) : 0;
    return error;
}

} // namespace

TEST(ColorQuantizer, AGreyRampBesideATransparentPixelKeepsNearlyEveryGrey) {
    struct Case {
        const char* name;
        int greys;
        int worst; // 0: exact
    };
    // 255 opaque greys fit beside the transparent index exactly; 256 need one entry to serve two.
    for (const Case& c : {Case{"255 greys", 255, 0}, Case{"256 greys", 256, 1}}) {
        SCOPED_TRACE(c.name);
        QImage ramp(c.greys, 4, QImage::Format_ARGB32);
        for (int y = 0; y < ramp.height(); ++y)
            for (int x = 0; x < ramp.width(); ++x)
                ramp.setPixel(x, y, qRgb(x, x, x));
        ramp.setPixel(0, 3, qRgba(0, 0, 0, 0));
        const IndexedImage indexed = ColorQuantizer::Quantize(ramp);
        ASSERT_LE(indexed.palette.size(), 256);
        ASSERT_GE(indexed.transparentIndex, 0);
        EXPECT_EQ(qAlpha(indexed.palette[indexed.transparentIndex]), 0);
        const Error error = Measure(ramp, indexed);
        EXPECT_EQ(error.worst, c.worst);
        std::set<int> used(indexed.pixels.begin(), indexed.pixels.end());
        EXPECT_EQ(int(used.size()), std::min(c.greys, 255) + 1);
    }
}

TEST(ColorQuantizer, OneColourHoldingMostPixelsStillLeavesRoomForTheRest) {
    // 400 colours once each beside a large flat area: the flat colour decides every first cut.
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 255));
    for (int i = 0; i < 400; ++i)
        image.setPixel(i % 40, i / 40, qRgb((i * 37) % 256, (i * 11) % 256, i % 200));
    const IndexedImage indexed = ColorQuantizer::Quantize(image);
    EXPECT_EQ(indexed.palette.size(), 256);
    const Error error = Measure(image, indexed);
    EXPECT_LE(error.worst, 24);
    EXPECT_EQ(indexed.palette[indexed.pixels.back()], qRgb(0, 0, 255));
}

TEST(ColorQuantizer, APhotoLikeImageIsAtLeastAsCloseAsBefore) {
    // Smooth shading with fine noise: far more colours than a palette holds, spread finely.
    QImage photo(320, 240, QImage::Format_RGB32);
    std::uint32_t seed = 12345;
    const auto noise = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return int(seed >> 28) - 8;
    };
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x) {
            const double u = x / 320.0, v = y / 240.0;
            const int r = int(128 + 100 * std::sin(6 * u + 2 * v)) + noise();
            const int g = int(110 + 90 * std::cos(5 * v - 3 * u)) + noise();
            const int b = int(90 + 80 * std::sin(4 * u * v + 1)) + noise();
            photo.setPixel(x, y, qRgb(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)));
        }
    }
    const Error error = Measure(photo, ColorQuantizer::Quantize(photo));
    // The quantizer that took its palette from 5-bit bins reached a mean of 5.39 and a worst
    // error of 93 on this image.
    EXPECT_LT(error.mean, 5.38);
    EXPECT_LT(error.worst, 93);
}
