#pragma once

#include <QFont>

namespace platform::forms {

// The font, or a smaller pixel-sized copy of it, whose line height is at most pixels. Ribbon rows
// have fixed pixel heights while fonts follow the desktop's font DPI.
QFont RibbonFontFit(const QFont& font, int pixels);

} // namespace platform::forms
