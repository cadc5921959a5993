#include "capture/editor/ResultRenderer.h"

#include "capture/shapes/ArrowShape.h"
#include "capture/shapes/CurveShape.h"
#include "capture/shapes/DrawingShape.h"
#include "capture/shapes/ShapeHistory.h"
#include "capture/shapes/TextShape.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace capture {

namespace {

// Where a shape may put paint: its geometry grown by the widest stroke, join or arrow head its
// pen can give.
QRect PaintExtent(const DrawingShape& shape) {
    QRect extent = shape.Bounds;
    if (const auto* curve = dynamic_cast<const CurveShape*>(&shape))
        extent |= CurveShape::CardinalSpline(curve->Points).controlPointRect().toAlignedRect();
    if (const auto* arrow = dynamic_cast<const ArrowShape*>(&shape))
        for (const QPoint& point : arrow->Points)
            extent |= QRect(point, QSize(1, 1));
    const int margin =
        static_cast<int>(std::ceil(std::max(shape.PenWidth(), 1.0f) * ArrowShape::HeadSize)) + 2;
    return extent.adjusted(-margin, -margin, margin, margin);
}

struct FreeBuffer {
    void operator()(uchar* bytes) const { std::free(bytes); }
};

void ReleaseBuffer(void* bytes) {
    std::free(bytes);
}

constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;

} // namespace

bool ResultRenderer::IsInResult(const DrawingShape& shape) {
    const auto* text = dynamic_cast<const TextShape*>(&shape);
    return !text || (text->TextInfo.Committed() && !text->TextInfo.Text().isEmpty());
}

QImage ResultRenderer::RenderResult(const QImage& screenshot, const QSize& desktopSize,
                                    const QRect& selection, CaptureShapes shape,
                                    const ShapeHistory& history) {
    if (selection.isEmpty())
        return {};
    const QRect desktop(QPoint(0, 0), desktopSize);
    const QRect visible = selection & desktop;

    // The canvas is the part of the desktop that the selection and the shapes touch, not the
    // whole desktop. Its pixels still equal those of a desktop-size canvas: the raster engine
    // clips strokes to the canvas before it rasterises them, which moves their edge pixels, so
    // no stroke may cross a canvas edge that is not also a desktop edge; and the canvas is
    // shifted by whole pixels only, which leaves every coordinate exact.
    QRect canvas = visible;
    for (const auto& drawn : history.Shapes())
        if (drawn && IsInResult(*drawn))
            canvas |= PaintExtent(*drawn) & desktop;
    canvas &= desktop;

    std::unique_ptr<uchar, FreeBuffer> buffer;
    const qsizetype stride = qsizetype(canvas.width()) * 4;
    if (!canvas.isEmpty()) {
        buffer.reset(static_cast<uchar*>(std::malloc(std::size_t(stride) * std::size_t(canvas.height()))));
        if (!buffer)
            return {};
        QImage bitmap(buffer.get(), canvas.width(), canvas.height(), stride, kFormat);
        QPainter painter(&bitmap);
        painter.translate(-canvas.topLeft());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        // What the screenshot does not cover starts transparent, as a new bitmap does.
        const QRect covered = visible & QRect(QPoint(0, 0), screenshot.size());
        for (const QRect& bare : QRegion(canvas).subtracted(covered))
            painter.fillRect(bare, Qt::transparent);
        painter.drawImage(covered.topLeft(), screenshot, covered);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        for (const auto& drawn : history.Shapes())
            if (drawn && IsInResult(*drawn))
                drawn->Paint(painter);
    }

    // A selection on the desktop is handed out as the canvas itself, seen through the selection,
    // unless the canvas is much larger than the selection and would be held for nothing.
    const bool canvasIsTheResult =
        shape != CaptureShapes::Ellipse && visible == selection &&
        qint64(canvas.width()) * canvas.height() <= 2 * qint64(selection.width()) * selection.height();
    if (canvasIsTheResult) {
        uchar* origin = buffer.get() + qsizetype(selection.y() - canvas.y()) * stride +
                        qsizetype(selection.x() - canvas.x()) * 4;
        QImage result(origin, selection.width(), selection.height(), stride, kFormat, &ReleaseBuffer,
                      buffer.get());
        if (result.isNull())
            return {};
        buffer.release();
        return result;
    }

    QImage result(selection.size(), kFormat);
    if (result.isNull())
        return {};
    result.fill(Qt::transparent);
    if (visible.isEmpty())
        return result;
    const QImage bitmap(buffer.get(), canvas.width(), canvas.height(), stride, kFormat);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (shape == CaptureShapes::Ellipse) {
        // Painted through the ellipse after the shapes, so its rim is blended once.
        QPainterPath ellipse;
        ellipse.addEllipse(QRectF(0, 0, selection.width(), selection.height()));
        painter.setClipPath(ellipse);
    }
    painter.drawImage(visible.topLeft() - selection.topLeft(), bitmap, visible.translated(-canvas.topLeft()));
    return result;
}

} // namespace capture
