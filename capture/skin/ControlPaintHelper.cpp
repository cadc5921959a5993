#include "capture/skin/ControlPaintHelper.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRadialGradient>

#include <cmath>
#include <stdexcept>

namespace capture {

namespace {

QColor WithAlpha(const QColor& color, int alpha, const char* name) {
    if (alpha < 0 || alpha > 255)
        throw std::invalid_argument(std::string(name) + " must lie in 0..255");
    QColor c = color;
    c.setAlpha(alpha);
    return c;
}

int RoundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

} // namespace

void ControlPaintHelper::DrawGlow(QPainter& graphics, const QRectF& rect, const QColor& color,
                                  int centreAlpha, int edgeAlpha) {
    const QColor centre = WithAlpha(color, centreAlpha, "centreAlpha");
    const QColor edge = WithAlpha(color, edgeAlpha, "edgeAlpha");
    QPainterPath path;
    path.addEllipse(rect);
    // In bounding-box units the circle becomes the ellipse itself, so the fade reaches the
    // surround colour exactly on the rim whatever the aspect.
    QRadialGradient gradient(0.5, 0.5, 0.5);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, centre);
    gradient.setColorAt(1, edge);
    graphics.fillPath(path, QBrush(gradient));
}

void ControlPaintHelper::DrawGlow(QPainter& graphics, const QRectF& rect, int centreAlpha,
                                  int edgeAlpha) {
    DrawGlow(graphics, rect, Qt::white, centreAlpha, edgeAlpha);
}

void ControlPaintHelper::DrawCheckMark(QPainter& graphics, const QRect& rect, const QColor& color) {
    const qreal x = rect.x();
    const qreal y = rect.y();
    const qreal w = rect.width();
    const qreal h = rect.height();
    const qreal right = x + w;
    const qreal bottom = y + h;
    const QPointF points[] = {
        {x + w / 4.5, y + h / 2.5},
        {x + w / 2.5, bottom - h / 3},
        {right - w / 4, y + h / 4.5},
    };
    graphics.save();
    graphics.setPen(QPen(color, 2));
    graphics.drawPolyline(points, 3);
    graphics.restore();
}

QRect ControlPaintHelper::CalculateBackgroundImageRectangle(const QRect& bounds,
                                                            const QImage& image,
                                                            ImageLayout layout) {
    QRect r = bounds;
    if (image.isNull())
        return r;
    switch (layout) {
    case ImageLayout::None:
        r.setSize(image.size());
        break;
    case ImageLayout::Center:
        r.setSize(image.size());
        if (bounds.width() > image.width())
            r.moveLeft((bounds.width() - image.width()) / 2);
        if (bounds.height() > image.height())
            r.moveTop((bounds.height() - image.height()) / 2);
        break;
    case ImageLayout::Zoom: {
        const double rx = double(bounds.width()) / image.width();
        const double ry = double(bounds.height()) / image.height();
        if (rx >= ry) {
            r.setHeight(bounds.height());
            r.setWidth(RoundHalfUp(image.width() * ry));
            if (bounds.x() >= 0)
                r.moveLeft((bounds.width() - r.width()) / 2);
        } else {
            r.setWidth(bounds.width());
            r.setHeight(RoundHalfUp(image.height() * rx));
            if (bounds.y() >= 0)
                r.moveTop((bounds.height() - r.height()) / 2);
        }
        break;
    }
    case ImageLayout::Tile:
    case ImageLayout::Stretch:
    default:
        break;
    }
    return r;
}

void ControlPaintHelper::DrawBackgroundImage(QPainter& graphics, const QImage& image,
                                             const QColor& backColor, ImageLayout layout,
                                             const QRect& bounds, const QRect& clip) {
    DrawBackgroundImage(graphics, image, backColor, layout, bounds, clip, QPoint(0, 0),
                        RightToLeft::No);
}

void ControlPaintHelper::DrawBackgroundImage(QPainter& graphics, const QImage& image,
                                             const QColor& backColor, ImageLayout layout,
                                             const QRect& bounds, const QRect& clip,
                                             const QPoint& scrollOffset) {
    DrawBackgroundImage(graphics, image, backColor, layout, bounds, clip, scrollOffset,
                        RightToLeft::No);
}

void ControlPaintHelper::DrawBackgroundImage(QPainter& graphics, const QImage& image,
                                             const QColor& backColor, ImageLayout layout,
                                             const QRect& bounds, const QRect& clip,
                                             const QPoint& scrollOffset, RightToLeft rightToLeft) {
    if (layout == ImageLayout::Tile) {
        QBrush brush(image);
        if (!scrollOffset.isNull())
            brush.setTransform(QTransform::fromTranslate(scrollOffset.x(), scrollOffset.y()));
        graphics.fillRect(clip, brush);
        return;
    }

    QRect placed = CalculateBackgroundImageRectangle(bounds, image, layout);
    if (rightToLeft == RightToLeft::Yes && layout == ImageLayout::None)
        placed.translate(clip.width() - placed.width(), 0);

    graphics.fillRect(clip, backColor);
    if (image.isNull())
        return;

    if (!clip.contains(placed)) {
        switch (layout) {
        case ImageLayout::Stretch:
        case ImageLayout::Zoom:
            graphics.drawImage(placed.intersected(clip), image);
            break;
        case ImageLayout::None: {
            placed.translate(clip.topLeft());
            const QRect drawn = placed.intersected(clip);
            graphics.drawImage(drawn.topLeft(), image, QRect(QPoint(0, 0), drawn.size()));
            break;
        }
        case ImageLayout::Center: {
            const QRect drawn = placed.intersected(clip);
            graphics.drawImage(drawn.topLeft(), image,
                               QRect(drawn.topLeft() - placed.topLeft(), drawn.size()));
            break;
        }
        default:
            break;
        }
        return;
    }
    graphics.drawImage(placed, image);
}

} // namespace capture
