/*
 * Turns a drag into what is seen of it: a rubber band, the area it may paint and the shape it
 * leaves. Outline tools build their preview and their final shape through the same function, so
 * the two agree, while blur and highlight read the screenshot only when the shape is made. Text
 * takes two steps: a shape is first made without text, then completed or removed once typing ends.
 * The second step finds that shape by its place as the newest in the history.
 */
#include "capture/editor/AnnotationTools.h"

#include "capture/editor/SelectionGeometry.h"
#include "capture/overlay/OverlayGeometry.h"
#include "capture/shapes/ArrowShape.h"
#include "capture/shapes/BlurShape.h"
#include "capture/shapes/CurveShape.h"
#include "capture/shapes/EllipseShape.h"
#include "capture/shapes/HighlightShape.h"
#include "capture/shapes/RectangleShape.h"
#include "capture/shapes/ShapeHistory.h"
#include "capture/shapes/TextShape.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace capture {

QRect ToolGesture::Rectangle() const {
    return SelectionGeometry::NormalizeRectangle(SelectionGeometry::DragRectangle(from, to));
}

namespace AnnotationTools {

namespace {

std::unique_ptr<DrawingShape> CreateOutlineShape(const ToolGesture& gesture) {
    const QRect r = gesture.Rectangle();
    std::unique_ptr<DrawingShape> shape;
    switch (gesture.tool) {
    case DrawStyle::Rectangle:
        shape = std::make_unique<RectangleShape>();
        break;
    case DrawStyle::Ellipse:
        shape = std::make_unique<EllipseShape>();
        break;
    case DrawStyle::Arrow: {
        // The normalised rectangle no longer tells at which corner the drag began, so the arrow
        // keeps both end points in drag order.
        auto arrow = std::make_unique<ArrowShape>();
        // The head sits where the pointer is.
        arrow->Points = {gesture.from, gesture.to};
        shape = std::move(arrow);
        break;
    }
    case DrawStyle::Line: {
        if (gesture.stroke.size() < 2)
            return nullptr;
        auto curve = std::make_unique<CurveShape>();
        curve->Points = gesture.stroke;
        shape = std::move(curve);
        break;
    }
    default:
        return nullptr;
    }
    shape->Setup(r, gesture.color, gesture.width);
    return shape;
}

} // namespace

void DrawPreview(QPainter& g, const ToolGesture& gesture) {
    // Pen and brush set below must not carry over into what the caller paints next, so each path
    // runs on to the restore.
    g.save();
    switch (gesture.tool) {
    case DrawStyle::Rectangle:
    case DrawStyle::Ellipse:
    case DrawStyle::Arrow:
    case DrawStyle::Line:
        // Null here is normal: a stroke has fewer than two points when its drag has just begun.
        if (const auto shape = CreateOutlineShape(gesture))
            shape->Paint(g);
        break;
    case DrawStyle::Text:
        g.setBrush(Qt::NoBrush);
        // Lime green, not the plain lime of the palette.
        g.setPen(QPen(QColor(50, 205, 50), 1, Qt::DashLine, Qt::RoundCap, Qt::MiterJoin));
        g.drawRect(OverlayGeometry::PixelLineRect(gesture.Rectangle()));
        break;
    case DrawStyle::Blur:
    case DrawStyle::Highlight:
        g.setBrush(Qt::NoBrush);
        g.setPen(QPen(QColor(0, 0, 139), 1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        g.drawRect(OverlayGeometry::PixelLineRect(gesture.Rectangle()));
        break;
    case DrawStyle::None:
        break;
    }
    g.restore();
}

QRect PaintExtent(const ToolGesture& gesture) {
    QRect area = gesture.Rectangle();
    // A stroke can leave the rectangle of its two ends: begun at x 0, drawn out to x 50 and ended
    // at x 10, it still needs the columns up to 50.
    for (const QPoint& p : gesture.stroke)
        area = area.united(QRect(p, QSize(1, 1)));
    // A spline through the stroke may swing past its points; the arrow's head is HeadSize pen
    // widths long and half as wide on each side; a mitred corner reaches 0.71 widths out.
    const qreal width = std::clamp<qreal>(gesture.width, 1, DrawingShape::MaxPenWidth);
    // At the gesture's default width of 2 this gives HeadSize + 4 pixels on each side.
    const int reach = static_cast<int>(std::ceil(width * ArrowShape::HeadSize / 2 + width)) + 2;
    return area.adjusted(-reach, -reach, reach, reach);
}

std::unique_ptr<DrawingShape> CreateShape(const ToolGesture& gesture, const QImage& screenshot) {
    const QRect r = gesture.Rectangle();
    switch (gesture.tool) {
    case DrawStyle::Blur: {
        auto blur = std::make_unique<BlurShape>();
        blur->SetPenWidth(gesture.width);
        // A blur that cannot be made would hide nothing; leave no shape rather than an empty one.
        if (!blur->CaptureBlur(screenshot, r).ok() || blur->Image.isNull())
            return nullptr;
        return blur;
    }
    case DrawStyle::Highlight: {
        auto highlight = std::make_unique<HighlightShape>();
        highlight->CaptureHighlight(screenshot, r);
        // Nothing of the screenshot to mark: no shape, as for a blur.
        if (highlight->Image.isNull())
            return nullptr;
        return highlight;
    }
    // Text and None also land here and get null from the outline function's own default case.
    default:
        return CreateOutlineShape(gesture);
    }
}

std::unique_ptr<DrawingShape> CreatePendingText(const QRect& bounds, const QColor& color, float width,
                                                const QFont& font) {
    auto text = std::make_unique<TextShape>();
    text->Setup(bounds, color, width);
    text->TextInfo = TextShapeInfo(QString(), font, bounds);
    return text;
}

TextShape* PendingText(ShapeHistory& history) {
    if (history.Count() == 0)
        return nullptr;
    // Only the last shape is looked at, so a waiting text is no longer found once another shape
    // follows it. The history keeps ownership, and the pointer is good only while the shape stays
    // there.
    auto* pending = dynamic_cast<TextShape*>(history.Shapes().back().get());
    return pending && !pending->TextInfo.Committed() ? pending : nullptr;
}

bool CommitPendingText(ShapeHistory& history, const QString& text, const QFont& font, const QColor& color) {
    TextShape* pending = PendingText(history);
    if (!pending)
        return false;
    // Undo takes out the newest shape, which is the waiting one just found. Only a text of no
    // characters counts as empty: three spaces are committed.
    if (text.isEmpty())
        return history.Undo();
    pending->SetColor(color);
    pending->TextInfo.SetFont(font);
    pending->TextInfo.SetText(text);
    // From here on PendingText passes this shape over, so a second call returns false and changes
    // nothing.
    pending->TextInfo.SetCommitted(true);
    return false;
}

} // namespace AnnotationTools
} // namespace capture
