/*
 * Scales an image into a target rectangle by giving QPainter a source rectangle measured in the
 * image's own pixels.
 */
#include "capture/skin/GraphicsImageExtensions.h"

#include <QImage>
#include <QPainter>

namespace capture {

void GraphicsImageExtensions::DrawWholeImage(QPainter& graphics, const QImage& image,
                                             const QRectF& rect) {
    graphics.drawImage(rect, image, QRectF(0, 0, image.width(), image.height()));
}

} // namespace capture
