#include "platform/forms/TileColorTheme.h"

#include <array>

namespace platform::forms {

QColor TileThemeColor(TileColorTheme theme) {
    static constexpr std::array<QRgb, 12> strips = {
        0xFF00ABA9, 0xFF8CBF26, 0xFFE51400, 0xFFA20025, 0xFF60A917, 0xFF647687,
        0xFFAA00FF, 0xFF6A00FF, 0xFFA0522D, 0xFFF09609, 0xFFE671B8, 0xFF1BA1E2,
    };
    const int index = static_cast<int>(theme);
    if (index < 0 || index >= static_cast<int>(strips.size()))
        return QColor(Qt::white);
    return QColor::fromRgba(strips[static_cast<std::size_t>(index)]);
}

} // namespace platform::forms
