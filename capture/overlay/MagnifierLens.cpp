/*
 * Paints an enlarged cut-out of Image with a cross and a coordinate caption over it. SetCenter
 * derives the frame's Bounds from SourceRect, so the source size has to be set before it.
 * DrawElement works out the source and the areas inside the frame again at each paint.
 */
#include "capture/overlay/MagnifierLens.h"

#include "capture/FontFamilies.h"
#include "capture/Resources.h"
#include "capture/overlay/CrossLines.h"
#include "capture/overlay/OverlayGeometry.h"

#include <QFont>
#include <QPainter>
#include <QPen>

namespace capture {

namespace {
// Where the viewing and caption areas lie inside the frame bitmap.
const QRect kLensArea(9, 7, 98, 98);
const QRect kCaptionArea(31, 113, 53, 10);
} // namespace

MagnifierLens::MagnifierLens() : size(FrameImage().size()) {}

const QImage& MagnifierLens::FrameImage() {
    return Resources::Zoom();
}

const QFont& MagnifierLens::CaptionFont() {
    static const QFont font = FontFamilies::ScreenFont(FontFamilies::Ruler(), 7, true);
    return font;
}

QString MagnifierLens::FormatCaption(const QPoint& point) {
    return QStringLiteral("%1, %2").arg(point.x()).arg(point.y());
}

void MagnifierLens::SetCenter(const QPoint& value) {
    if (center == value)
        return;
    center = value;
    const QRect source = SourceRect();
    // With centre (500, 400) and a 10 x 10 source, the source starts at (495, 395), so the frame's
    // right edge lands at 485 and its top at 415.
    SetBounds(QRect(source.x() - size.width() - 10, OverlayGeometry::Bottom(source) + 10, size.width(),
                    size.height()));
}

QRect MagnifierLens::SourceRect() const {
    return OverlayGeometry::FromCenter(center, sourceSize);
}

QRect MagnifierLens::LensRect() const {
    return kLensArea.translated(Bounds().topLeft());
}

QRect MagnifierLens::CaptionRect() const {
    return kCaptionArea.translated(Bounds().topLeft());
}

void MagnifierLens::Dispose() {
    OverlayElement::Dispose();
    Image = QImage();
}

void MagnifierLens::DrawElement(QPainter& g) {
    // The frame goes first because the lens picture and caption are painted over it. Their fixed
    // offsets match it while size equals the frame image's own size, which the constructor sets.
    g.drawImage(Bounds(), FrameImage());

    g.save();
    // Without smoothing, each source pixel stays a hard-edged block.
    g.setRenderHint(QPainter::SmoothPixmapTransform, false);
    g.setRenderHint(QPainter::Antialiasing, false);

    const QRect source = SourceRect();
    const QRect lens = LensRect();
    if (!Image.isNull() && !OverlayGeometry::IsEmptyArea(source)) {
        // copy() fills what lies outside the picture with black, so the lens stays square at the
        // desktop's edges instead of stretching the part that exists.
        g.drawImage(lens, Image.copy(source));
    }

    QPen crossPen(QColor(0, 0, 0, 50));
    crossPen.setStyle(Qt::SolidLine);
    // The line is as thick as one enlarged source pixel: 10 x 10 into 98 x 98 gives 9.8.
    crossPen.setWidthF(OverlayGeometry::ScaleFactor(source.size(), lens.size()));
    DrawCrossLines(g, OverlayGeometry::GetCenter(lens), lens, &crossPen);

    g.setPen(Qt::black);
    g.setFont(CaptionFont());
    g.drawText(CaptionRect(), Qt::AlignCenter, FormatCaption(center));

    g.restore();
}

} // namespace capture
