#pragma once

#include "capture/overlay/OverlayElement.h"

#include <QSize>
#include <QString>

class QFont;

namespace capture {

// The width x height label next to a selection: above its top-left corner where there is room
// inside the container, otherwise just inside the selection; pushed left at the right edge.
class SizeLabelElement : public OverlayElement {
public:
    QRect TargetRectangle() const { return targetRectangle; }
    // Places the label for the new rectangle inside ContainerBounds.
    void SetTargetRectangle(const QRect& value);

    // The area inside which the label must stay.
    QRect ContainerBounds;

    static QString FormatSize(const QSize& size);
    static const QFont& LabelFont();
    // The label's rectangle for rect inside containerBounds.
    static QRect LabelRect(const QRect& rect, const QRect& containerBounds);
    // Places and paints the label for rect at once.
    static void Draw(QPainter& g, const QRect& rect, const QRect& containerBounds);

protected:
    void DrawElement(QPainter& g) override;

private:
    static void PaintLabel(QPainter& g, const QRect& label, const QString& text);

    QRect targetRectangle;
};

} // namespace capture
