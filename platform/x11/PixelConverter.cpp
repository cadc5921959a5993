/*
 * Turns rows of server pixels into opaque 32-bit RGB words. The constructor settles everything
 * that depends on the layout: whether it can be read at all, a shift, width and scale table for
 * each colour mask, and a full lookup table for 8 and 16 bits per pixel. Convert then sends each
 * row down one of four branches, from a plain copy that only sets the top byte to decoding pixel
 * by pixel. Nothing changes after construction, so the branch is the same for every row.
 */
#include "platform/x11/PixelConverter.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform::x11 {

namespace {
constexpr std::uint32_t kOpaque = 0xff000000u;

// Eight pixels at a time; the compiler maps this onto the machine's vector registers.
using Words = std::uint32_t __attribute__((vector_size(32)));

// Safe in place (in == out): each block is loaded before it is stored.
void MakeOpaque(const std::uint8_t* in, std::uint32_t* out, int width) {
    constexpr int block = int(sizeof(Words) / 4);
    int x = 0;
    // A width of 10 gives one block of 8 and leaves two pixels to the loop below. memcpy makes no
    // demand on the alignment of either row.
    for (; x + block <= width; x += block) {
        Words v;
        std::memcpy(&v, in + std::size_t(x) * 4, sizeof v);
        v |= kOpaque;
        std::memcpy(out + x, &v, sizeof v);
    }
    for (; x < width; ++x) {
        std::uint32_t v;
        std::memcpy(&v, in + std::size_t(x) * 4, 4);
        out[x] = v | kOpaque;
    }
}

// The server's masks are trusted only as one run of bits: a gap would let a component exceed
// the scale table it indexes.
bool Contiguous(std::uint32_t mask) {
    // A zero mask must not reach the shift, as shifting by 32 is undefined; it passes here, so the
    // caller tests for zero itself. 0xf800 becomes 0x1f, and 0x1f & 0x20 is 0; 0x5 gives 5 & 6 = 4
    // and is refused.
    const std::uint32_t run = mask ? mask >> std::countr_zero(mask) : 0;
    return (run & (run + 1)) == 0;
}

void MakeChannel(std::uint32_t mask, int& shift, int& bits) {
    shift = mask ? std::countr_zero(mask) : 0;
    bits = std::popcount(mask);
}
} // namespace

std::uint32_t PixelConverter::Channel::Extract(std::uint32_t pixel, std::uint32_t mask) const {
    const std::uint32_t value = (pixel & mask) >> shift;
    // Wide channels keep their top 8 bits: 1023 in 10 bits becomes 1023 >> 2 = 255. The scale
    // table has entries only for narrower ones.
    if (bits > 8)
        return value >> (bits - 8);
    return scale[value];
}

PixelConverter::PixelConverter(const PixelLayout& layout) : layout_(layout) {
    const int bpp = layout_.bitsPerPixel;
    const bool hasMasks = layout_.redMask && layout_.greenMask && layout_.blueMask && Contiguous(layout_.redMask) &&
                          Contiguous(layout_.greenMask) && Contiguous(layout_.blueMask);
    supported_ = (bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32) && (hasMasks || !layout_.palette.isEmpty());
    if (!supported_)
        return;

    Channel* channels[] = {&red_, &green_, &blue_};
    const std::uint32_t masks[] = {layout_.redMask, layout_.greenMask, layout_.blueMask};
    for (int i = 0; i < 3; ++i) {
        Channel& c = *channels[i];
        MakeChannel(masks[i], c.shift, c.bits);
        if (c.bits >= 1 && c.bits <= 8) {
            // Stretch n-bit components over 0..255 so that full intensity stays full.
            const std::uint32_t max = (1u << c.bits) - 1;
            // With 5 bits, 16 becomes (4080 + 15) / 31 = 132 and 31 becomes 255; adding max / 2
            // rounds to the nearest value.
            for (std::uint32_t v = 0; v <= max; ++v)
                c.scale[v] = static_cast<std::uint8_t>((v * 255 + max / 2) / max);
        }
    }

    constexpr bool hostMsbFirst = std::endian::native == std::endian::big;
    straightCopy_ = layout_.palette.isEmpty() && bpp == 32 && layout_.msbFirst == hostMsbFirst &&
                    layout_.redMask == 0xff0000 && layout_.greenMask == 0x00ff00 && layout_.blueMask == 0x0000ff;

    // This comes last because ToRgb reads the channel tables filled above. ReadPixel gives at most
    // 255 or 65535 for these sizes, so each pixel has an entry.
    if (bpp <= 16) {
        lookup_.resize(qsizetype(1) << bpp);
        for (qsizetype v = 0; v < lookup_.size(); ++v)
            lookup_[v] = ToRgb(static_cast<std::uint32_t>(v));
    }
}

std::uint32_t PixelConverter::ReadPixel(const std::uint8_t* p) const {
    switch (layout_.bitsPerPixel) {
    case 8:
        return p[0];
    case 16:
        return layout_.msbFirst ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
    case 24:
        return layout_.msbFirst ? (p[0] << 16 | p[1] << 8 | p[2]) : (p[2] << 16 | p[1] << 8 | p[0]);
    default:
        return layout_.msbFirst ? (std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3])
                                : (std::uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0]);
    }
}

QRgb PixelConverter::ToRgb(std::uint32_t pixel) const {
    // A palette takes precedence over the masks. A pixel value past its end, as after a short
    // colour reply, becomes opaque black.
    if (!layout_.palette.isEmpty())
        return pixel < std::uint32_t(layout_.palette.size()) ? (layout_.palette[pixel] | kOpaque) : kOpaque;
    return kOpaque | red_.Extract(pixel, layout_.redMask) << 16 | green_.Extract(pixel, layout_.greenMask) << 8 |
           blue_.Extract(pixel, layout_.blueMask);
}

void PixelConverter::Convert(const std::uint8_t* src, qsizetype srcBytesPerLine, std::uint8_t* dst,
                             qsizetype dstBytesPerLine, int width, int height) const {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = src + y * srcBytesPerLine;
        auto* out = reinterpret_cast<std::uint32_t*>(dst + y * dstBytesPerLine);
        if (!supported_) {
            std::fill(out, out + width, kOpaque);
        } else if (straightCopy_) {
            // Depth-24 servers leave the pad byte undefined; RGB32 wants it 0xff.
            MakeOpaque(in, out, width);
        } else if (!lookup_.isEmpty()) {
            const int bytes = layout_.bitsPerPixel / 8;
            for (int x = 0; x < width; ++x)
                out[x] = lookup_[ReadPixel(in + x * bytes)];
        } else {
            // This also works in place at 32 bits per pixel, since a word is read before its own
            // position is written.
            const int bytes = layout_.bitsPerPixel / 8;
            for (int x = 0; x < width; ++x)
                out[x] = ToRgb(ReadPixel(in + x * bytes));
        }
    }
}

} // namespace platform::x11
