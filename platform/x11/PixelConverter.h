#pragma once

#include <QList>
#include <QRgb>
#include <cstdint>

namespace platform::x11 {

// How an X server lays out the pixels of a ZPixmap image.
struct PixelLayout {
    int depth = 24;
    int bitsPerPixel = 32;  // 8, 16, 24 or 32
    bool msbFirst = false;  // the server's image byte order
    std::uint32_t redMask = 0xff0000;
    std::uint32_t greenMask = 0x00ff00;
    std::uint32_t blueMask = 0x0000ff;
    QList<QRgb> palette;    // indexed visuals: colour of each pixel value; empty for true colour
};

// Turns server pixel rows into 0xffRRGGBB words (QImage::Format_RGB32) in one pass.
class PixelConverter {
public:
    explicit PixelConverter(const PixelLayout& layout);

    // False for layouts the converter cannot read (bits per pixel below 8, no masks or masks with gaps,
    // and no palette).
    bool Supported() const { return supported_; }
    // 32-bit pixels can be converted where they lie (src == dst, same stride).
    bool ConvertsInPlace() const { return supported_ && layout_.bitsPerPixel == 32; }
    // src rows of width pixels; dst rows of width 32-bit words. Unsupported layouts write black.
    void Convert(const std::uint8_t* src, qsizetype srcBytesPerLine, std::uint8_t* dst,
                 qsizetype dstBytesPerLine, int width, int height) const;

private:
    struct Channel {
        int shift = 0;
        int bits = 0;
        std::uint8_t scale[256] = {}; // component value -> 8 bits, for channels of at most 8 bits
        std::uint32_t Extract(std::uint32_t pixel, std::uint32_t mask) const;
    };

    std::uint32_t ReadPixel(const std::uint8_t* p) const;
    QRgb ToRgb(std::uint32_t pixel) const;

    PixelLayout layout_;
    Channel red_, green_, blue_;
    bool supported_ = false;
    bool straightCopy_ = false;    // 32 bpp, 8-8-8 masks, host byte order
    QList<QRgb> lookup_;           // 8 and 16 bpp: every pixel value precomputed
};

} // namespace platform::x11
