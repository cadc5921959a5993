#pragma once

namespace magnifier {

// How the magnified picture is treated.
enum class ColorMode { Normal, Grayscale, Invert };

} // namespace magnifier
