#include "capture/shapes/HighlightPixelProcessor.h"

#include <algorithm>

namespace capture {

void HighlightPixelProcessor::ProcessPixel(uchar* pixel, const QColor& color) const {
    pixel[0] = static_cast<uchar>(std::min(color.blue(), int(pixel[0])));
    pixel[1] = static_cast<uchar>(std::min(color.green(), int(pixel[1])));
    pixel[2] = static_cast<uchar>(std::min(color.red(), int(pixel[2])));
}

} // namespace capture
