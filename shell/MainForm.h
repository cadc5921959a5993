#pragma once

#include <QString>
#include <array>
#include <functional>

class QAction;
class QWidget;

namespace shell {

// The shell's main window. For now it holds the delay items that the tray menu and the start-up
// window share.
class MainForm {
public:
    MainForm() = delete;

    // The capture delays in seconds, in menu order.
    static constexpr std::array<int, 5> CaptureDelays{5, 10, 30, 45, 60};

    // Appends one entry per delay, in order, to the widget's actions (a menu or a drop-down):
    // caption "<n> seconds", name (the command id) "delayedCapture<n>", Tag the delay as a
    // 32-bit integer. A click calls the handler with the entry; the handler reads the delay back
    // from its Tag. The entries belong to the widget.
    static void AddDelayMenuItems(QWidget& items, const std::function<void(QAction*)>& onClick);

    // The name of a delay's entry.
    static QString DelayItemName(int seconds);
};

} // namespace shell
