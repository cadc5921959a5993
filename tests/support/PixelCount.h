#pragma once

#include <QImage>
#include <QRgb>

namespace testing_support {

// How many pixels of the image show the colour (its alpha ignored).
inline int PixelsOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

} // namespace testing_support
