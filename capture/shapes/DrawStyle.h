#pragma once

namespace capture {

// The annotation tools; the numbers are part of the editors' contract.
enum class DrawStyle { None = 0, Rectangle = 1, Ellipse = 2, Arrow = 3, Text = 4, Line = 5, Blur = 6, Highlight = 7 };

} // namespace capture
