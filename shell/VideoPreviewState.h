#pragma once

#include <cstdint>

namespace shell {

// Where the webcam preview stands.
enum class VideoPreviewState : std::int32_t { Stop = 0, Start = 1, Pause = 2 };

} // namespace shell
