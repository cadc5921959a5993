#pragma once

namespace capture {

// Outline of the region a capture cuts out; decides the shade outside the selection and the cut
// of the result. FreeForm has no outline of its own: it shades everything and cuts the rectangle.
enum class CaptureShapes { Rectangle = 0, Ellipse = 1, FreeForm = 2 };

} // namespace capture
