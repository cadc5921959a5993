#pragma once

#include "capture/shapes/DrawStyle.h"
#include "capture/shapes/DrawingShape.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <memory>
#include <vector>

class QPainter;
class QString;

namespace capture {

class ShapeHistory;
class TextShape;

// One drawing drag of an annotation tool: what the editor knows when it previews or commits it.
struct ToolGesture {
    DrawStyle tool = DrawStyle::None;
    QPoint from;                   // where the drag began
    QPoint to;                     // the latest or the release point
    std::vector<QPoint> stroke;    // the freehand points so far (Line)
    QColor color;
    float width = 2.0f;

    // The normalised rectangle from `from` to `to`, at least 1 x 1.
    [[nodiscard]] QRect Rectangle() const;
};

// The seven tools' rubber bands and the shapes they leave.
namespace AnnotationTools {

// The rubber band of a drag in progress. Rectangles, ellipses and arrows preview as the shape
// they will commit; text, blur and highlight as the outline of their area.
void DrawPreview(QPainter& g, const ToolGesture& gesture);

// Everything the gesture's preview or shape may paint: its area, or its stroke, grown by what
// the pen reaches beyond the line (half the width, mitred corners, an arrow's head).
[[nodiscard]] QRect PaintExtent(const ToolGesture& gesture);

// The shape a finished drag leaves, or null when it leaves none: a stroke of fewer than two
// points, a blur the screenshot cannot give, the Text and None tools (text is made by the
// editor, which opens its text box). Blur and highlight take their pixels from the screenshot.
[[nodiscard]] std::unique_ptr<DrawingShape> CreateShape(const ToolGesture& gesture, const QImage& screenshot);

// A text shape waiting for its text: empty, not committed, laid out in `bounds`.
[[nodiscard]] std::unique_ptr<DrawingShape> CreatePendingText(const QRect& bounds, const QColor& color, float width,
                                                              const QFont& font);

// The newest shape of the history when it is a text shape still waiting for its text, else null.
[[nodiscard]] TextShape* PendingText(ShapeHistory& history);

// Gives the newest shape of the history, when it is a text shape still waiting for its text,
// the text typed with its font and colour, and marks it committed; with nothing typed that shape
// is taken out instead. True when it was taken out.
bool CommitPendingText(ShapeHistory& history, const QString& text, const QFont& font, const QColor& color);

} // namespace AnnotationTools
} // namespace capture
