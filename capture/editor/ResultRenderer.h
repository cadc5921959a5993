#pragma once

#include "capture/CaptureShapes.h"

#include <QImage>
#include <QRect>
#include <QSize>

namespace capture {

class DrawingShape;
class ShapeHistory;

// Turns the frozen screenshot and the committed annotations inside the selection into the
// result image of the region editor. Nothing of the overlay (shade, frame, grips, elements) is
// drawn, and a text shape still being typed is left out: only its dashed frame would show.
class ResultRenderer {
public:
    // Whether a shape belongs in the result: everything but a text shape not yet committed.
    static bool IsInResult(const DrawingShape& shape);

    // A 32-bit premultiplied ARGB image of exactly the selection's size (client coordinates of
    // the overlay): the screenshot drawn at the client origin over a desktop of desktopSize, then
    // every shape of the history oldest first, cut to the selection. With Ellipse only the
    // ellipse inscribed in the result is painted and the corners stay transparent; Rectangle and
    // FreeForm are not cut. Parts of the selection off the desktop stay transparent. Null for an
    // empty selection or when the image cannot be allocated.
    //
    // Only the part of the desktop that the selection and the shapes cover is painted: the pixels
    // equal those of painting the whole desktop first and copying the selection out of it, at a
    // fraction of the memory and time. The image may keep a row stride wider than its width.
    [[nodiscard]] static QImage RenderResult(const QImage& screenshot, const QSize& desktopSize,
                                             const QRect& selection, CaptureShapes shape,
                                             const ShapeHistory& history);
};

} // namespace capture
