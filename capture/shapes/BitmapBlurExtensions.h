#pragma once

#include "platform/Status.h"

class QImage;

namespace capture {

// Separable box blur of 32-bit images (bytes B, G, R, A) by running sums, in place. Each pass
// averages every pixel's clipped window along one axis (truncating) and makes the pixel opaque;
// near an edge only the pixels that exist are averaged. The cost per pixel does not depend on the
// range. Images in formats other than ARGB32 and RGB32 are converted to ARGB32 first; a null
// image is left alone.
class BitmapBlurExtensions {
public:
    // A range x range box: the horizontal pass, then the vertical one. The range must be odd and
    // at least 1; any other is refused and the image is not touched.
    static platform::Status Blur(QImage& bmp, int range);
    static platform::Status BlurHorizontal(QImage& bmp, int range);
    static platform::Status BlurVertical(QImage& bmp, int range);
};

} // namespace capture
