#include "capture/skin/SmoothingScope.h"

#include <QPainter>

namespace capture {

SmoothingScope::SmoothingScope(QPainter& graphics)
    : graphics(graphics),
      previousSmoothingMode(graphics.testRenderHint(QPainter::Antialiasing)) {
    graphics.setRenderHint(QPainter::Antialiasing, true);
}

SmoothingScope::~SmoothingScope() {
    graphics.setRenderHint(QPainter::Antialiasing, previousSmoothingMode);
}

} // namespace capture
