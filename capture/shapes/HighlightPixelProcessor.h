#pragma once

#include "platform/drawing/ImageProcessorPixelSimpleBase.h"

#include <QColor>

namespace capture {

// A marker's effect: each of blue, green and red is limited to the colour's; alpha stays.
class HighlightPixelProcessor : public platform::drawing::ImageProcessorPixelSimpleBase<QColor> {
public:
    void ProcessPixel(uchar* pixel, const QColor& color) const override;
};

} // namespace capture
