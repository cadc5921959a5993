/*
 * Paints the region editor's shade, drag fill, ellipse outline, frame and grips onto a painter the
 * caller supplies. Nothing is kept between calls, but the outline, frame and grip functions leave
 * their pen and brush set on that painter. Later calls paint over earlier ones, so the caller's
 * order decides what stays on top.
 */
#include "capture/editor/SelectionPainter.h"

#include "capture/overlay/OverlayGeometry.h"

#include <QPainter>
#include <QPainterPath>

namespace capture::SelectionPainter {

QColor ShadeColor() {
    return QColor(0, 0, 0, 50);
}

QColor DragFillColor(const QColor& backColor) {
    QColor fill = backColor;
    fill.setAlpha(90);
    return fill;
}

void PaintShade(QPainter& g, const QRegion& area, const QRect& selection, CaptureShapes shape) {
    const QColor shade = ShadeColor();
    const bool cutOut = shape != CaptureShapes::FreeForm && !selection.isEmpty();
    for (const QRect& r : area) {
        if (!cutOut) {
            g.fillRect(r, shade);
            continue;
        }
        for (const QRect& piece : QRegion(r).subtracted(QRegion(selection)))
            g.fillRect(piece, shade);
        const QRect corners = r.intersected(selection);
        if (shape == CaptureShapes::Ellipse && !corners.isEmpty()) {
            // The four corners of the selection outside its ellipse.
            QPainterPath outside;
            // Points inside both the rectangle and the ellipse count twice and stay unfilled,
            // which leaves the corners.
            outside.setFillRule(Qt::OddEvenFill);
            outside.addRect(selection);
            outside.addEllipse(QRectF(selection));
            g.save();
            // Clipped to this piece of the area, as the translucent shade would darken corners
            // painted again for another piece.
            g.setClipRect(corners, Qt::IntersectClip);
            g.fillPath(outside, shade);
            g.restore();
        }
    }
}

void PaintDragFill(QPainter& g, const QRect& selection, const QColor& backColor) {
    g.fillRect(selection, DragFillColor(backColor));
}

void PaintEllipseOutline(QPainter& g, const QRect& selection) {
    g.setBrush(Qt::NoBrush);
    g.setPen(QPen(Qt::red, 1));
    g.drawEllipse(OverlayGeometry::PixelLineRect(selection));
}

void PaintFrame(QPainter& g, const QRect& selection) {
    g.setBrush(Qt::NoBrush);
    const QRectF line = OverlayGeometry::PixelLineRect(selection);
    g.setPen(QPen(Qt::white, 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    g.drawRect(line);
    // Black dashes over the solid white line keep the frame visible on light and dark pictures.
    g.setPen(QPen(Qt::black, 1, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
    g.drawRect(line);
}

void PaintGrips(QPainter& g, const SizeGripSquares& grips) {
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::white);
    // Half a pixel in on each side keeps the 1-pixel outline within the grip's square.
    for (const SizeGripSquare& grip : grips)
        g.drawEllipse(QRectF(grip.square).adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace capture::SelectionPainter
