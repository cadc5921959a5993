#pragma once

#include <QImage>
#include <QList>
#include <QRgb>
#include <cstdint>
#include <vector>

namespace platform::drawing {

// An image as indices into a palette of at most 256 colours.
struct IndexedImage {
    QList<QRgb> palette;              // opaque colours; transparentIndex, if any, is one of them
    int transparentIndex = -1;        // index of fully transparent pixels, -1 when there are none
    std::vector<std::uint8_t> pixels; // width * height indices, row by row
    int width = 0;
    int height = 0;
};

// Reduces an image to a palette: exactly when its opaque colours fit beside the transparent
// entry, else by median cut over the distinct colours at full 8-bit precision, which keeps the
// large flat areas of screenshots close to their true colours.
class ColorQuantizer {
public:
    // maxColors from 2 to 256, counting the transparent entry.
    static IndexedImage Quantize(const QImage& image, int maxColors = 256);
};

} // namespace platform::drawing
