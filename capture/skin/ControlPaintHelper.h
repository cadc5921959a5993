#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRectF>

class QImage;
class QPainter;

namespace capture {

// How a background image is laid out in its bounds.
enum class ImageLayout { None = 0, Tile = 1, Center = 2, Stretch = 3, Zoom = 4 };

enum class RightToLeft { No = 0, Yes = 1 };

class ControlPaintHelper {
public:
    ControlPaintHelper() = default;

    // An ellipse inscribed in `rect` fading from `color` at centreAlpha in its middle to
    // edgeAlpha at its rim. Alphas outside 0..255 throw std::invalid_argument.
    static void DrawGlow(QPainter& graphics, const QRectF& rect, const QColor& color,
                         int centreAlpha, int edgeAlpha);
    // The same in white.
    static void DrawGlow(QPainter& graphics, const QRectF& rect, int centreAlpha, int edgeAlpha);

    // A three-point tick scaled to `rect`, 2 px wide.
    static void DrawCheckMark(QPainter& graphics, const QRect& rect, const QColor& color);

    // Fills `clip` with `backColor` and lays `image` out in `bounds`; Tile repeats the image over
    // `clip` (moved by `scrollOffset`) instead.
    static void DrawBackgroundImage(QPainter& graphics, const QImage& image,
                                    const QColor& backColor, ImageLayout layout,
                                    const QRect& bounds, const QRect& clip);
    static void DrawBackgroundImage(QPainter& graphics, const QImage& image,
                                    const QColor& backColor, ImageLayout layout,
                                    const QRect& bounds, const QRect& clip,
                                    const QPoint& scrollOffset);
    static void DrawBackgroundImage(QPainter& graphics, const QImage& image,
                                    const QColor& backColor, ImageLayout layout,
                                    const QRect& bounds, const QRect& clip,
                                    const QPoint& scrollOffset, RightToLeft rightToLeft);

    // Where DrawBackgroundImage puts the image; `bounds` itself without an image.
    [[nodiscard]] static QRect CalculateBackgroundImageRectangle(const QRect& bounds,
                                                                 const QImage& image,
                                                                 ImageLayout layout);
};

} // namespace capture
