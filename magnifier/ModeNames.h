#pragma once

// The names the settings store for the colour and size modes.
namespace magnifier::mode_names {

inline constexpr char Normal[] = "Normal";
inline constexpr char Grayscale[] = "Grayscale";
inline constexpr char Invert[] = "Invert";

inline constexpr char Custom[] = "Custom";
inline constexpr char Default[] = "Default";
inline constexpr char Horizontal[] = "Horizontal";
inline constexpr char Vertical[] = "Vertical";

} // namespace magnifier::mode_names
