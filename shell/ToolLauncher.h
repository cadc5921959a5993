#pragma once

#include "capture/CaptureShapes.h"
#include "capture/tools/CaptureTools.h"

#include <QImage>
#include <QRect>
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

    // The editor runs below are modal and without owner; the editor is gone when they return,
    // however the run ended. Its outputs deliver the result; one accepted without an output is
    // kept (KeepAcceptedImage).
    // The region editor with that outline.
    static void CaptureWithShape(capture::CaptureShapes shape);
    // The region editor with the whole desktop selected.
    static void FullScreenClip();
    // A countdown, then the region editor; nothing when the user closes the countdown.
    static void DelayedScreenClip(int seconds);
    // The editor as a whiteboard over the frozen desktop.
    static void Whiteboard();
    // The editor over an image shown at a screen rectangle; true when it closed accepting.
    static bool EditImage(const QImage& image, const QRect& screenRect);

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

private:
    // Keeps a result accepted without an output; whether the run closed accepting.
    static bool Keep(const capture::CaptureTools::EditorRun& run);
};

} // namespace shell
