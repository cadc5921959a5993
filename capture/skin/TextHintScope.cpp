#include "capture/skin/TextHintScope.h"

#include <QPainter>

namespace capture {

TextHintScope::TextHintScope(QPainter& graphics)
    : graphics(graphics),
      previousTextRenderingHint(graphics.testRenderHint(QPainter::TextAntialiasing)),
      previousHinting(graphics.font().hintingPreference()) {
    graphics.setRenderHint(QPainter::TextAntialiasing, true);
    QFont font = graphics.font();
    font.setHintingPreference(QFont::PreferFullHinting);
    graphics.setFont(font);
}

TextHintScope::~TextHintScope() {
    graphics.setRenderHint(QPainter::TextAntialiasing, previousTextRenderingHint);
    // Only the hinting goes back: a font chosen inside the scope stays.
    QFont font = graphics.font();
    font.setHintingPreference(previousHinting);
    graphics.setFont(font);
}

} // namespace capture
