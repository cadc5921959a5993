#pragma once

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::x11 {

// The icons a window offers the desktop. UI thread only (Qt's connection).
class WindowIcons {
public:
    // The icons of a _NET_WM_ICON value: width, height, then width x height ARGB words, repeated.
    // Each claimed size is checked against the words that are there; reading stops at the first
    // entry that claims more, or no pixels. Format_ARGB32.
    [[nodiscard]] static std::vector<QImage> ParseNetWmIcon(const std::uint32_t* words, std::size_t count);
    // The smallest icon at least preferred pixels on both sides, else the largest; null for none.
    [[nodiscard]] static QImage Choose(const std::vector<QImage>& icons, int preferred);

    // The window's _NET_WM_ICON, read up to a bound far above any real icon set.
    [[nodiscard]] static std::vector<QImage> NetWmIcons(std::uint32_t window);
    // The icon pixmap of WM_HINTS with its mask, for programs that give no _NET_WM_ICON; null
    // when there is none or its depth is neither 1 nor the screen's.
    [[nodiscard]] static QImage HintsIcon(std::uint32_t window);
    // Choose of the window's _NET_WM_ICON, else its WM_HINTS icon; null when it has neither.
    [[nodiscard]] static QImage Icon(std::uint32_t window, int preferred);
};

} // namespace platform::x11
