#include "capture/shapes/TextShape.h"

#include <QPainter>

namespace capture {
namespace {

class PainterStateScope {
public:
    explicit PainterStateScope(QPainter& painter) : painter_(painter) { painter_.save(); }
    ~PainterStateScope() { painter_.restore(); }
    PainterStateScope(const PainterStateScope&) = delete;
    PainterStateScope& operator=(const PainterStateScope&) = delete;

private:
    QPainter& painter_;
};

} // namespace

void TextShape::Paint(QPainter& painter) const {
    DrawingShape::Paint(painter);
    if (TextInfo.Text().isEmpty()) {
        painter.setPen(QPen(QBrush(Color()), 1, Qt::DashLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(TextInfo.Bounds());
        return;
    }
    // Wrapped at the rectangle's width from its top-left corner; what does not fit is cut off.
    const PainterStateScope scope(painter);
    painter.setClipRect(TextInfo.Bounds(), Qt::IntersectClip);
    painter.setFont(TextInfo.Font());
    painter.setPen(Color());
    painter.drawText(QRectF(TextInfo.Bounds()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                     TextInfo.Text());
}

} // namespace capture
