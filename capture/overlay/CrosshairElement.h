#pragma once

#include "capture/overlay/OverlayElement.h"

#include <QPen>
#include <QPoint>
#include <QSize>
#include <optional>

namespace capture {

// Two lines through the centre across the whole of Bounds: a faint 3-pixel white halo under a
// translucent 1-pixel black line, visible on light and dark screens alike.
class CrosshairElement : public OverlayElement {
public:
    CrosshairElement();

    QPoint Center() const { return center; }
    // Repaints the whole of Bounds: the lines span it.
    void SetCenter(const QPoint& value);
    QSize Size() const { return size; }
    void SetSize(const QSize& value) { size = value; }

    void Dispose() override;

protected:
    void DrawElement(QPainter& g) override;

private:
    QPoint center;
    std::optional<QPen> linePen;
    std::optional<QPen> haloPen;
    QSize size;
};

} // namespace capture
