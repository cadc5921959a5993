#include "capture/shapes/TextShape.h"

#include <QPainter>
#include <QTextOption>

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
    // Wrapped at the rectangle's width from its top-left corner, a word wider than the rectangle
    // inside the word; what does not fit below is cut off.
    const PainterStateScope scope(painter);
    painter.setClipRect(TextInfo.Bounds(), Qt::IntersectClip);
    painter.setFont(TextInfo.Font());
    painter.setPen(Color());
    QTextOption layout(Qt::AlignLeft | Qt::AlignTop);
    layout.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    painter.drawText(QRectF(TextInfo.Bounds()), TextInfo.Text(), layout);
}

} // namespace capture
