/*
 * Feeds hand-written byte rows to PixelConverter under different PixelLayouts and compares the
 * resulting 32-bit pixels with known colours. The layout is given at construction, Supported()
 * tells whether it can be read, and Convert() then goes row by row using separate source and
 * destination strides. One test covers layouts that must decode exactly and stay inside their
 * rows. The other covers layouts that are refused, where Convert() may still be called and must
 * fill the output with opaque black.
 */
#include "platform/x11/PixelConverter.h"

#include <gtest/gtest.h>
#include <vector>

using platform::x11::PixelConverter;
using platform::x11::PixelLayout;

namespace {
// The masks tell which bits of an assembled pixel value belong to a channel, so swapping r and b
// describes a blue-high layout. The palette isn't set here; a test that needs one fills it in
// afterwards.
PixelLayout Layout(int depth, int bpp, bool msbFirst, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    PixelLayout layout;
    layout.depth = depth;
    layout.bitsPerPixel = bpp;
    layout.msbFirst = msbFirst;
    layout.redMask = r;
    layout.greenMask = g;
    layout.blueMask = b;
    return layout;
}
} // namespace

// Two rows of two pixels, each row padded to 8 bytes with junk the converter must skip.
TEST(PixelConverter, ConvertsEveryLayoutToOpaqueRgb32) {
    struct Case {
        const char* name;
        PixelLayout layout;
        std::vector<std::uint8_t> rows; // 2 rows * 8 bytes
        // Row by row: the first two entries belong to the first row, the last two to the second.
        QRgb expected[4];
    };
    // Non-zero on purpose: a converter that ran on into the padding would produce 0xa5 components
    // instead of the expected colours.
    const std::uint8_t J = 0xa5; // padding junk
    // Depth 8 uses the pixel byte as an index, so the masks stay zero. With three entries the
    // valid indices are 0 to 2; the 0xfe in the second row lies past the end and must give black.
    PixelLayout palette = Layout(8, 8, false, 0, 0, 0);
    palette.palette = {qRgb(0, 0, 0), qRgb(10, 20, 30), qRgb(255, 128, 1)};
    // The byte order decides how a pixel value is put together before the masks apply. LSB first,
    // 56 34 12 00 becomes 0x00123456, and mask 0xff0000 takes red 0x12 from it; MSB first, the
    // same value is stored as 00 12 34 56. Narrow channels are scaled to 0..255 with rounding:
    // bytes 10 84 form 0x8410, whose 5-6-5 parts are 16, 32 and 16, giving 16*255/31 = 132 and
    // 32*255/63 = 130. Bits outside the masks, such as alpha or filler, must not change the
    // result.
    const Case cases[] = {
        {"depth 24, 32 bpp, LSB first (the common case)", Layout(24, 32, false, 0xff0000, 0xff00, 0xff),
         {0x56, 0x34, 0x12, 0x00, 0x03, 0x02, 0x01, 0x77,  //
          0xff, 0xff, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00},
         {qRgb(0x12, 0x34, 0x56), qRgb(1, 2, 3), qRgb(255, 255, 255), qRgb(0, 0, 0)}},
        {"depth 24, 32 bpp, MSB first", Layout(24, 32, true, 0xff0000, 0xff00, 0xff),
         {0x00, 0x12, 0x34, 0x56, 0x77, 0x01, 0x02, 0x03,  //
          0x00, 0xff, 0x00, 0x80, 0x00, 0x00, 0x00, 0x09},
         {qRgb(0x12, 0x34, 0x56), qRgb(1, 2, 3), qRgb(255, 0, 0x80), qRgb(0, 0, 9)}},
        {"depth 32 (alpha in the top byte), LSB first", Layout(32, 32, false, 0xff0000, 0xff00, 0xff),
         {0x56, 0x34, 0x12, 0x80, 0x03, 0x02, 0x01, 0x00,  //
          0x00, 0x00, 0x00, 0xff, 0x10, 0x20, 0x30, 0x40},
         {qRgb(0x12, 0x34, 0x56), qRgb(1, 2, 3), qRgb(0, 0, 0), qRgb(0x30, 0x20, 0x10)}},
        {"depth 32, MSB first", Layout(32, 32, true, 0xff0000, 0xff00, 0xff),
         {0x80, 0x12, 0x34, 0x56, 0x00, 0x01, 0x02, 0x03,  //
          0xff, 0x00, 0x00, 0x00, 0x40, 0x30, 0x20, 0x10},
         {qRgb(0x12, 0x34, 0x56), qRgb(1, 2, 3), qRgb(0, 0, 0), qRgb(0x30, 0x20, 0x10)}},
        {"depth 24, 32 bpp, blue in the high byte", Layout(24, 32, false, 0xff, 0xff00, 0xff0000),
         {0x56, 0x34, 0x12, 0x00, 0x03, 0x02, 0x01, 0x00, J, J, J, J, J, J, J, J},
         {qRgb(0x56, 0x34, 0x12), qRgb(3, 2, 1), qRgb(0xa5, 0xa5, 0xa5), qRgb(0xa5, 0xa5, 0xa5)}},
        {"depth 24, 24 bpp, LSB first", Layout(24, 24, false, 0xff0000, 0xff00, 0xff),
         {0x56, 0x34, 0x12, 0x03, 0x02, 0x01, J, J,  //
          0xff, 0x00, 0x00, 0x00, 0x00, 0xff, J, J},
         {qRgb(0x12, 0x34, 0x56), qRgb(1, 2, 3), qRgb(0, 0, 255), qRgb(255, 0, 0)}},
        {"depth 24, 24 bpp, MSB first", Layout(24, 24, true, 0xff0000, 0xff00, 0xff),
         {0x12, 0x34, 0x56, 0x01, 0x02, 0x03, J, J,  //
          0xff, 0x00, 0x00, 0x00, 0x00, 0xff, J, J},
         {qRgb(0x12, 0x34, 0x56), qRgb(1, 2, 3), qRgb(255, 0, 0), qRgb(0, 0, 255)}},
        // 5-6-5: full-scale components stay 255, the halves land in the middle.
        {"depth 16 (5-6-5), LSB first", Layout(16, 16, false, 0xf800, 0x07e0, 0x001f),
         {0x00, 0xf8, 0xe0, 0x07, J, J, J, J,  //
          0x1f, 0x00, 0x10, 0x84, J, J, J, J},
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(132, 130, 132)}},
        {"depth 16 (5-6-5), MSB first", Layout(16, 16, true, 0xf800, 0x07e0, 0x001f),
         {0xf8, 0x00, 0x07, 0xe0, J, J, J, J,  //
          0x00, 0x1f, 0xff, 0xff, J, J, J, J},
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)}},
        {"depth 15 (5-5-5) in 16 bpp, the top bit ignored", Layout(15, 16, false, 0x7c00, 0x03e0, 0x001f),
         {0x00, 0xfc, 0xe0, 0x83, J, J, J, J,  //
          0x1f, 0x00, 0x00, 0x00, J, J, J, J},
         {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)}},
        {"depth 8 with a colour table; values past its end are black", palette,
         {0x01, 0x02, J, J, J, J, J, J,  //
          0x00, 0xfe, J, J, J, J, J, J},
         {qRgb(10, 20, 30), qRgb(255, 128, 1), qRgb(0, 0, 0), qRgb(0, 0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PixelConverter converter(c.layout);
        ASSERT_TRUE(converter.Supported());
        ASSERT_EQ(c.rows.size(), 16u);
        // Destination rows are longer than the pixels too: the converter must use both strides.
        std::vector<std::uint32_t> out(2 * 3, 0x12345678u);
        // The source stride is 8 bytes and the destination stride 12, for 2 by 2 pixels. A
        // converter that mixed up the two would put the second row in the wrong place.
        converter.Convert(c.rows.data(), 8, reinterpret_cast<std::uint8_t*>(out.data()), 3 * 4, 2, 2);
        // With three words to a destination row, the second row starts at out[3]; out[2] and
        // out[5] are padding and must keep their fill value.
        const std::uint32_t got[4] = {out[0], out[1], out[3], out[4]};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(got[i], c.expected[i]) << "pixel " << i << std::hex << " got 0x" << got[i];
        EXPECT_EQ(out[2], 0x12345678u) << "wrote past the row";
        EXPECT_EQ(out[5], 0x12345678u) << "wrote past the row";
    }
}

// The refused layouts are 4 and 1 bits per pixel, 32 bits with no masks at all, and two whose red
// mask has a gap: 0x80000001 and 0x8001 both join the top bit to the bottom one.
TEST(PixelConverter, UnreadableLayoutsGiveBlack) {
    // A mask with a gap is no channel: read as one, a component would index past its scale table.
    const PixelLayout layouts[] = {Layout(4, 4, false, 0, 0, 0), Layout(1, 1, false, 0, 0, 0),
                                   Layout(24, 32, false, 0, 0, 0),
                                   Layout(24, 32, false, 0x80000001u, 0xff00, 0xff0000),
                                   Layout(16, 16, false, 0x8001, 0x0ff0, 0x000e)};
    for (const PixelLayout& layout : layouts) {
        SCOPED_TRACE(layout.bitsPerPixel);
        const PixelConverter converter(layout);
        EXPECT_FALSE(converter.Supported());
        const std::uint8_t in[8] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
        // Neither start value is the expected colour, so the checks pass only if Convert() writes
        // both pixels. Black here is 0xff000000, not zero, because qRgb sets alpha to 255.
        std::uint32_t out[2] = {1, 2};
        converter.Convert(in, 8, reinterpret_cast<std::uint8_t*>(out), 8, 2, 1);
        EXPECT_EQ(out[0], qRgb(0, 0, 0));
        EXPECT_EQ(out[1], qRgb(0, 0, 0));
    }
}
