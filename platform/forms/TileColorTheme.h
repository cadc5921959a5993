#pragma once

#include <QColor>

namespace platform::forms {

// A tile's colour family. It tints the strip a tile shows along its bottom edge while the pointer
// is over it or it has the focus.
enum class TileColorTheme : int {
    Teal = 0,
    Lime = 1,
    Red = 2,
    Maroon = 3,
    Green = 4,
    Graphite = 5,
    Purple = 6,
    Violet = 7,
    Brown = 8,
    Orange = 9,
    Pink = 10,
    Blue = 11,
};

// The strip colour of a theme; values outside the enumeration give white.
QColor TileThemeColor(TileColorTheme theme);

} // namespace platform::forms
