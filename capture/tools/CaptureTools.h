#pragma once

#include "capture/tools/OwnerScope.h"
#include "platform/Status.h"
#include "platform/x11/ScreenCapture.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <functional>
#include <memory>

class QWidget;

namespace capture {

class ScreenClipForm;

// The capture core's front: each call runs its tool modally and returns when it is done. The
// caller's own window (the owner, may be null) is taken off the screen before the frozen
// screenshot is taken and comes back afterwards with its state, raised and active, on every way
// out. Returned images belong to the caller; a null image means nothing was captured.
class CaptureTools {
public:
    CaptureTools() = delete;

    // How a run of the region editor ended: whether it closed accepting, whether an output
    // (copy, save, e-mail, another program) delivered the result on the way, and the result.
    struct EditorRun {
        bool accepted = false;
        bool delivered = false;
        QImage image; // null unless accepted
    };
    // The region editor, modal and without owner, set up by setUp (a mode, an outline, an
    // image) before it is shown; the window is gone on return, however the run ended. The
    // calls below are its plain forms.
    static EditorRun RunEditor(const std::function<void(ScreenClipForm&)>& setUp = {});

    // The region editor.
    [[nodiscard]] static QImage ScreenClip(QWidget* owner);
    // The region editor with the whole desktop selected.
    [[nodiscard]] static QImage FullScreenClip(QWidget* owner);
    // A countdown of the given length, then the region editor over the desktop as it is then.
    // Null, and no editor, when the user closes the countdown early.
    [[nodiscard]] static QImage DelayedScreenClip(double seconds, QWidget* owner);
    // The countdown alone; false when the user closed it early. The window is gone on return.
    [[nodiscard]] static bool CountDown(double seconds);
    // Edits an image shown at a screen rectangle; true when the editor closed accepting (also
    // after an output that closes it). The rendered image stays with the editor's outputs.
    static bool EditImage(const QImage& image, const QRect& screenRect);
    // The editor as a whiteboard over the frozen desktop.
    [[nodiscard]] static QImage Whiteboard(QWidget* owner);
    static void ShowProtractor(QWidget* owner);
    static void ShowColorPicker(QWidget* owner);
    // Opens a new ruler and returns at once; the ruler lives on until the user closes it.
    static void ShowScreenRuler(QWidget* owner);
    // The picture of a window the user points at.
    [[nodiscard]] static QImage CaptureWindow(QWidget* owner);
    // The monitor that holds most of the owner window, without any window of ours on it. Needs
    // an owner: without one the result is null and status, when given, tells why.
    [[nodiscard]] static QImage CaptureScreen(QWidget* owner, platform::Status* status = nullptr);
    // Hides the owner now; destroying the result restores it. Null for a null owner.
    [[nodiscard]] static std::unique_ptr<OwnerScope> HideOwnerScope(QWidget* owner);

    // The bounds of the monitor that a window at windowRect overlaps most; the primary monitor
    // (else the first) when it overlaps none; empty without monitors.
    [[nodiscard]] static QRect ScreenHolding(const QRect& windowRect,
                                             const QList<platform::x11::Monitor>& monitors);
};

} // namespace capture
