#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>

namespace platform::video {

// Turns the picture formats cameras send into displayable images. A buffer too short for the
// frame it claims to hold gives a null image, never a read past its end.
class FrameConverter {
public:
    // Packed 4:2:2 (Y0 U Y1 V), limited-range BT.601, to RGB32.
    static QImage YuyvToImage(const std::uint8_t* data, std::size_t size, int width, int height,
                              int bytesPerLine);
    // Motion-JPEG frame through Qt's JPEG reader. Many cameras leave the Huffman tables out of
    // every frame and rely on the standard ones; those are put in before decoding.
    static QImage MjpegToImage(const std::uint8_t* data, std::size_t size);
};

} // namespace platform::video
