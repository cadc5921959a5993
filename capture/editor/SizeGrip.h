#pragma once

namespace capture {

// The eight resize handles of a selection, plus its inside (All), which moves it.
enum class SizeGrip {
    None = 0,
    Top = 1,
    Bottom = 2,
    Left = 3,
    Right = 4,
    TopLeft = 5,
    TopRight = 6,
    BottomLeft = 7,
    BottomRight = 8,
    All = 9,
};

} // namespace capture
