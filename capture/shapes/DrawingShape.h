#pragma once

#include <QColor>
#include <QPen>
#include <QRect>

class QPainter;

namespace capture {

// One committed annotation. A shape stores what the editor gives it and paints it; it is not
// changed once it is in the history (except the newest text shape's text record).
class DrawingShape {
public:
    // Widths beyond this are clamped: wider strokes mean nothing on any screen, and the blur's
    // range, the arrow head and the stroker all grow with the width.
    static constexpr float MaxPenWidth = 1000.0f;

    DrawingShape() = default;
    virtual ~DrawingShape() = default;
    DrawingShape(const DrawingShape&) = delete;
    DrawingShape& operator=(const DrawingShape&) = delete;

    void Setup(const QRect& rectangle, const QColor& color, float penWidth);

    const QColor& Color() const { return color; }
    void SetColor(const QColor& value) { color = value; }
    float PenWidth() const { return penWidth; }
    // Negative widths and NaN become 0 (the thinnest line), widths above MaxPenWidth MaxPenWidth.
    void SetPenWidth(float value);

    // A solid pen of Color with width PenWidth, flat caps and mitred joins.
    QPen CreatePen() const;

    virtual void Paint(QPainter& painter) const;
    // Bytes of the pixel copies the shape keeps (the blur's and highlight's bitmaps); the
    // history bounds its memory by them.
    virtual qint64 PixelBytes() const { return 0; }

    // The normalised rectangle of the gesture, in the editor's client coordinates.
    QRect Bounds;

private:
    QColor color;
    float penWidth = 0.0f;
};

} // namespace capture
