#pragma once

#include <QImage>
#include <QWidget>

namespace testing_support {

// The widget and its children painted onto a transparent image, so that a test can tell what the
// widget paints from what it leaves alone.
inline QImage PaintedImage(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace testing_support
