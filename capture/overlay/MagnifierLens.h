#pragma once

#include "capture/overlay/OverlayElement.h"

#include <QImage>
#include <QPoint>
#include <QSize>

class QFont;

namespace capture {

// The loupe: shows the SourceSize area around its centre enlarged inside the Zoom frame, which
// hangs below and to the left of that area, with the centre's coordinates as a caption.
class MagnifierLens : public OverlayElement {
public:
    MagnifierLens();

    QPoint Center() const { return center; }
    void SetCenter(const QPoint& value);
    QSize Size() const { return size; }
    void SetSize(const QSize& value) { size = value; }
    QSize SourceSize() const { return sourceSize; }
    void SetSourceSize(const QSize& value) { sourceSize = value; }

    QRect SourceRect() const;
    // The frame's viewing area and caption area, moved with the frame.
    QRect LensRect() const;
    QRect CaptionRect() const;

    void Dispose() override;

    static const QImage& FrameImage();
    static const QFont& CaptionFont();
    static QString FormatCaption(const QPoint& point);

    // The picture to enlarge, in the owner's client coordinates; shares the overlay's frozen
    // screenshot (implicitly shared, not copied).
    QImage Image;

protected:
    void DrawElement(QPainter& g) override;

private:
    QPoint center;
    QSize size;
    QSize sourceSize;
};

} // namespace capture
