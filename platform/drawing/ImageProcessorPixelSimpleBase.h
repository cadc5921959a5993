#pragma once

#include <QImage>

namespace platform::drawing {

// Runs ProcessPixel once for every pixel of a 32-bit image, with a pointer to its four bytes in
// the order blue, green, red, alpha; what it writes stays in the image. Images in other formats
// are converted to ARGB32 first.
template <class Argument> class ImageProcessorPixelSimpleBase {
public:
    virtual ~ImageProcessorPixelSimpleBase() = default;

    void Process(QImage& image, const Argument& argument) const {
        if (image.isNull())
            return;
        if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
            image.convertTo(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            uchar* pixel = image.scanLine(y);
            for (int x = 0; x < image.width(); ++x, pixel += 4)
                ProcessPixel(pixel, argument);
        }
    }

protected:
    virtual void ProcessPixel(uchar* pixel, const Argument& argument) const = 0;
};

} // namespace platform::drawing
