#pragma once

namespace capture {

enum class CaptureShapes { Rectangle = 0, Ellipse = 1, FreeForm = 2 };

} // namespace capture
