#pragma once

#include <QPainterPath>
#include <QRect>

namespace capture {

// Which corners of a rectangle are rounded.
enum class RoundStyle {
    None = 0,
    All = 1,
    Left = 2,   // top-left and bottom-left
    Right = 3,  // top-right and bottom-right
    Top = 4,    // top-left and top-right
    Bottom = 5, // bottom-right and bottom-left
};

class RoundedRectangle {
public:
    // A closed outline of `rect` whose chosen corners are arcs in squares of arcSize x arcSize.
    // With `correction` the right and bottom edges run one pixel in, on the last pixel column
    // and row, so that a 1-px outline of the path stays inside the rectangle. An unknown style
    // gives an empty path.
    [[nodiscard]] static QPainterPath CreatePath(const QRect& rect, int arcSize, RoundStyle style,
                                                 bool correction);
};

} // namespace capture
