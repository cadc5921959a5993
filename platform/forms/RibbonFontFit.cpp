/*
 * Steps the pixel size down from the allowed height until the measured line fits.
 */
#include "platform/forms/RibbonFontFit.h"

#include <QFontMetrics>

namespace platform::forms {

QFont RibbonFontFit(const QFont& font, int pixels) {
    if (QFontMetrics(font).height() <= pixels)
        return font;
    QFont smaller = font;
    for (int size = pixels; size > 6; --size) {
        smaller.setPixelSize(size);
        if (QFontMetrics(smaller).height() <= pixels)
            return smaller;
    }
    // The floor: for pixels of 6 or less, the loop is skipped entirely.
    smaller.setPixelSize(6);
    return smaller;
}

} // namespace platform::forms
