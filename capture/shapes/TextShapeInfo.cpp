#include "capture/shapes/TextShapeInfo.h"

namespace capture {

TextShapeInfo::TextShapeInfo(const QString& text, const QFont& font, const QRect& bounds)
    : text(text), font(font), bounds(bounds) {}

} // namespace capture
