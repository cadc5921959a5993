#pragma once

#include <QPoint>
#include <QString>
#include <cstdint>

class QCursor;
class QWidget;

namespace capture {

// The window-system functions the window finder, its marker and the screen grabber rely on, with
// their X11 meaning. Handles are X window ids; 0 is no window. UI thread only.
class Win32 {
public:
    using HWND = std::uint32_t;

    // The window system's rectangle: left and top inclusive, right and bottom exclusive.
    struct RECT {
        std::int32_t left = 0;
        std::int32_t top = 0;
        std::int32_t right = 0;
        std::int32_t bottom = 0;
        [[nodiscard]] std::int32_t Width() const { return right - left; }
        [[nodiscard]] std::int32_t Height() const { return bottom - top; }
    };

    Win32() = delete;

    // The innermost window under the screen point (a frame's decoration gives its client); 0 over
    // the bare desktop. Our own input-transparent marks are looked through.
    [[nodiscard]] static HWND WindowFromPoint(QPoint point);
    // The caption, cut to capacity - 1 characters as a buffer of that capacity would hold it.
    [[nodiscard]] static QString GetWindowText(HWND hWnd, int capacity);
    // Screen coordinates, frame included; false for a handle that is no window.
    [[nodiscard]] static bool GetWindowRect(HWND hWnd, RECT& rect);
    // (0, 0, width, height) of the inside.
    [[nodiscard]] static bool GetClientRect(HWND hWnd, RECT& rect);
    // Converts point in place from screen to the window's inside coordinates.
    static bool ScreenToClient(HWND hWnd, QPoint& point);
    // The window holding a child window; 0 for a top-level window.
    [[nodiscard]] static HWND GetParent(HWND hWnd);
    // The window manager's active window; 0 when it names none.
    [[nodiscard]] static HWND GetForegroundWindow();
    [[nodiscard]] static bool IsWindowVisible(HWND hWnd);

    // All pointer input goes to the widget, showing cursor wherever the pointer is, until
    // released (also when the widget goes). False for no widget.
    static bool SetCapture(QWidget* widget, const QCursor& cursor);
    static void ReleaseCapture();

    // The arguments part of a command line: what follows the first blank outside double quotes;
    // empty when there is none.
    [[nodiscard]] static QString GetPathArgs(const QString& commandLine);
    // The path shortened to fit a buffer of maxLength characters (its end included): the start
    // is kept as far as it fits, then "...", then the last component; a last component that
    // does not fit alone is cut and ends in "...". A path that fits comes back unchanged; empty
    // when not even "..." fits.
    [[nodiscard]] static QString CompactPath(const QString& path, unsigned maxLength);

    [[nodiscard]] static constexpr std::uint16_t MakeWord(std::uint8_t low, std::uint8_t high) {
        return std::uint16_t(low | high << 8);
    }
    [[nodiscard]] static constexpr std::uint8_t LoByte(std::uint16_t value) {
        return std::uint8_t(value & 0xff);
    }
    [[nodiscard]] static constexpr std::uint8_t HiByte(std::uint16_t value) {
        return std::uint8_t(value >> 8);
    }
    [[nodiscard]] static constexpr std::int32_t MakeLong(std::int32_t low, std::int32_t high) {
        return std::int32_t(std::uint32_t(low & 0xffff) | std::uint32_t(high & 0xffff) << 16);
    }
    [[nodiscard]] static constexpr std::int16_t LoWord(std::int32_t value) {
        return std::int16_t(std::uint16_t(std::uint32_t(value) & 0xffff));
    }
    [[nodiscard]] static constexpr std::int16_t HiWord(std::int32_t value) {
        return std::int16_t(std::uint16_t(std::uint32_t(value) >> 16));
    }
};

} // namespace capture
