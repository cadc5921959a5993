#pragma once

#include "capture/CaptureShapes.h"

#include <QImage>
#include <QString>
#include <functional>

namespace shell {

// Opens the shell's tools in one place, so that a tray entry, a start-up tile and a hotkey open a
// tool the same way. Windows opened here are not tracked.
class ToolLauncher {
public:
    ToolLauncher() = delete;

    // Work that runs past this shows the busy message.
    static constexpr int kBusyDelayMs = 500;
    static QString BusyMessage();

    // The region editor with that outline, modal and without owner; it is gone when this
    // returns, however the run ended. Its outputs deliver the result; one accepted without an
    // output is kept (KeepAcceptedImage).
    static void CaptureWithShape(capture::CaptureShapes shape);

    // A capture the user accepted without sending it anywhere (a double click, Accept) has no
    // caller to go to from the tray: it goes to the clipboard rather than being lost. One that
    // the editor's Copy put there already is left as it is.
    static void KeepAcceptedImage(const QImage& image);

    // A new magnifier window, modeless; it deletes itself when closed.
    static void OpenMagnifier();
    // A new screen-brightness window, modeless, its long work run by RunWithBusyIndicator.
    static void OpenBrightnessWindow();
    // A new webcam window, modeless.
    static void OpenWebcam();

    // The runner handed to tools with long work: runs the work on the UI thread with the busy
    // message once it lasts past kBusyDelayMs, user input held back meanwhile, and returns when
    // it is done. The work keeps the screen painting through platform::forms::WaitWindow::Pump.
    static void RunWithBusyIndicator(const std::function<void()>& work);
};

} // namespace shell
