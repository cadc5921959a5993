#pragma once

#include "platform/Status.h"

#include <QImage>

class QIODevice;

namespace platform::drawing {

// Writes PNG files. An image without a transparent pixel is written as RGB, one with any as RGBA
// (straight alpha); rows are filtered adaptively and the image data is one deflate stream made by
// libdeflate, which at its level 6 is both faster and smaller than zlib at its default. Images
// this writer does not write itself (palette and grey images, more than 8 bits a channel, a
// colour space, text or an offset to keep) go to Qt's writer.
class PngWriter {
public:
    // quality -1 asks for the default; 0..100 map onto the compression levels as Qt's writer maps
    // them (100 stores, 0 compresses hardest).
    [[nodiscard]] static Status Write(const QImage& image, QIODevice& device, int quality = -1);

    // Whether any pixel is less than opaque; false for an image without an alpha channel.
    [[nodiscard]] static bool HasTransparentPixel(const QImage& image);
};

} // namespace platform::drawing
