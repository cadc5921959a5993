#pragma once

#include <QFont>

class QPainter;

namespace capture {

// Anti-aliased, grid-fitted (fully hinted) text for the life of the scope; the previous text
// settings come back when it ends.
class TextHintScope {
public:
    [[nodiscard]] explicit TextHintScope(QPainter& graphics);
    ~TextHintScope();
    TextHintScope(const TextHintScope&) = delete;
    TextHintScope& operator=(const TextHintScope&) = delete;

private:
    QPainter& graphics;
    bool previousTextRenderingHint;
    QFont::HintingPreference previousHinting;
};

} // namespace capture
