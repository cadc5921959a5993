#pragma once

#include <QRectF>

class QImage;
class QPainter;

namespace capture {

class GraphicsImageExtensions {
public:
    // The whole image, pixel for pixel as source, scaled into `rect`.
    static void DrawWholeImage(QPainter& graphics, const QImage& image, const QRectF& rect);
};

} // namespace capture
