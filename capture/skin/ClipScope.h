#pragma once

#include <QPainterPath>
#include <QTransform>

class QPainter;

namespace capture {

// Limits drawing to the inside of a path within the clip already in force; the former clip is
// put back when the scope ends, even when the path lay wholly outside it.
class ClipScope {
public:
    [[nodiscard]] ClipScope(QPainter& graphics, const QPainterPath& path);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    QPainter& graphics;
    bool hadClip;
    // Kept in device coordinates, so a transform changed inside the scope cannot shift it.
    QPainterPath previousClip;
};

} // namespace capture
