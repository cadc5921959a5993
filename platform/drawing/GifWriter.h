#pragma once

#include "platform/Status.h"

#include <QImage>

class QIODevice;

namespace platform::drawing {

// Writes a single-frame GIF89a: the exact colours when the image has at most 256 of them, else a
// median-cut palette; fully transparent pixels become the transparent index.
class GifWriter {
public:
    static Status Write(const QImage& image, QIODevice& device);
};

} // namespace platform::drawing
