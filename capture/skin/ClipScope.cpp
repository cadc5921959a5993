#include "capture/skin/ClipScope.h"

#include <QPainter>

namespace capture {

ClipScope::ClipScope(QPainter& graphics, const QPainterPath& path)
    : graphics(graphics), hadClip(graphics.hasClipping()) {
    if (hadClip)
        previousClip = graphics.worldTransform().map(graphics.clipPath());
    graphics.setClipPath(path, hadClip ? Qt::IntersectClip : Qt::ReplaceClip);
}

ClipScope::~ClipScope() {
    if (!hadClip) {
        graphics.setClipping(false);
        return;
    }
    bool invertible = false;
    const QTransform toLogical = graphics.worldTransform().inverted(&invertible);
    graphics.setClipPath(invertible ? toLogical.map(previousClip) : previousClip);
}

} // namespace capture
