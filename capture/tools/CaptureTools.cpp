/*
 * Runs the capture tools as nested modal calls, with lifetimes deciding the order of events. A
 * method that hides its owner creates the guard first and the tool's window after it, so the
 * window is destroyed before the owner is restored, on early returns too. The region editor calls
 * share RunEditor, which applies a mode or image before showing the form and copies out the result
 * while the form still exists. The ruler is the exception: it is shown without a modal loop and
 * outlives the call.
 */
#include "capture/tools/CaptureTools.h"

#include "capture/editor/ScreenClipForm.h"
#include "capture/finder/WindowFinderForm.h"
#include "capture/tools/ColorPickerForm.h"
#include "capture/tools/DelayCountdownForm.h"
#include "capture/tools/ProtractorForm.h"
#include "capture/tools/ScreenRulerForm.h"
#include "platform/tools/CountdownViewModel.h"
#include "platform/x11/ScreenCapture.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace capture {

namespace {

using platform::forms::DialogResult;

// The state-saving form of owner handling: HideOwner first, RestoreOwner once the tool's window
// is gone, on every way out of the run.
class HiddenOwner {
public:
    // Hiding happens in the initializer, so the owner is already hidden when the next local
    // variable of the calling method is constructed.
    explicit HiddenOwner(QWidget* owner) : owner(owner), state(OwnerScope::HideOwner(owner)) {}
    // The tool runs its own event loop, in which the owner may be destroyed; the QPointer then
    // yields null here instead of a dangling pointer.
    ~HiddenOwner() { OwnerScope::RestoreOwner(owner.data(), state); }
    // A copy would restore the same owner a second time.
    HiddenOwner(const HiddenOwner&) = delete;
    HiddenOwner& operator=(const HiddenOwner&) = delete;

private:
    QPointer<QWidget> owner;
    std::optional<OwnerState> state;
};

// Widened before multiplying, since 50000 x 50000 does not fit an int. Empty rectangles count as
// 0, so two negative sides cannot give a positive area.
qint64 Area(const QRect& r) {
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

} // namespace

CaptureTools::EditorRun CaptureTools::RunEditor(const std::function<void(ScreenClipForm&)>& setUp) {
    ScreenClipForm form;
    if (setUp)
        setUp(form);
    EditorRun run;
    run.accepted = form.ShowDialog() == DialogResult::OK;
    // After a cancelled run the defaults stand: delivered stays false and the image null, even if
    // an output was used before cancelling.
    if (run.accepted) {
        run.delivered = form.ClosedByOutput();
        run.image = form.Image();
    }
    return run;
}

QImage CaptureTools::ScreenClip(QWidget* owner) {
    const auto scope = HideOwnerScope(owner);
    return RunEditor().image;
}

QImage CaptureTools::FullScreenClip(QWidget* owner) {
    const auto scope = HideOwnerScope(owner);
    return RunEditor([](ScreenClipForm& form) { form.SetFullScreenMode(true); }).image;
}

QImage CaptureTools::DelayedScreenClip(double seconds, QWidget* owner) {
    // One scope spans both the countdown and the editor, so the owner does not reappear between
    // them.
    const auto scope = HideOwnerScope(owner);
    if (!CountDown(seconds))
        return {};
    // Constructed only now, so that its screenshot shows the desktop after the countdown.
    return RunEditor().image;
}

bool CaptureTools::CountDown(double seconds) {
    DelayCountdownForm countdown;
    countdown.ViewModel().SetSeconds(seconds);
    // Cancel: the user closed the countdown.
    return countdown.ShowDialog() != DialogResult::Cancel;
}

bool CaptureTools::EditImage(const QImage& image, const QRect& screenRect) {
    return RunEditor([&](ScreenClipForm& form) { form.LoadImage(image, screenRect); }).accepted;
}

QImage CaptureTools::Whiteboard(QWidget* owner) {
    const HiddenOwner hidden(owner);
    return RunEditor([](ScreenClipForm& form) { form.SetWhiteboardMode(true); }).image;
}

void CaptureTools::ShowProtractor(QWidget* owner) {
    const HiddenOwner hidden(owner);
    ProtractorForm form;
    form.ShowDialog();
}

void CaptureTools::ShowColorPicker(QWidget* owner) {
    const HiddenOwner hidden(owner);
    ColorPickerForm form;
    form.ShowDialog();
}

void CaptureTools::ShowScreenRuler(QWidget* /*owner*/) {
    // Self-owned: it deletes itself when the user closes it.
    auto* ruler = new ScreenRulerForm();
    ruler->show();
}

QImage CaptureTools::CaptureWindow(QWidget* owner) {
    const HiddenOwner hidden(owner);
    // Disposed before the owner comes back.
    WindowFinderForm finder;
    // The returned image is made before the locals are destroyed, so it does not depend on the
    // finder staying alive.
    return finder.ShowDialog() == DialogResult::OK ? finder.CapturedImage : QImage();
}

QImage CaptureTools::CaptureScreen(QWidget* owner, platform::Status* status) {
    if (!owner) {
        if (status)
            *status = platform::Status::Error(QCoreApplication::translate(
                "capture::CaptureTools",
                "The screen to capture is the one of a window, and no window was given."));
        return {};
    }
    // Read while the owner is still shown: a withdrawn window's frame is no longer known.
    const QRect screen =
        ScreenHolding(owner->window()->frameGeometry(), platform::x11::ScreenCapture::Monitors());
    if (screen.isEmpty()) {
        if (status)
            *status = platform::Status::Error(
                QCoreApplication::translate("capture::CaptureTools", "No screen was found to capture."));
        return {};
    }
    QImage image;
    {
        // The inner block limits the hiding to the capture itself; the image is declared outside
        // it to survive, and the owner is restored before the status is written.
        const HiddenOwner hidden(owner);
        image = platform::x11::ScreenCapture::CaptureRectangle(screen);
    }
    if (status)
        *status = platform::Status::Ok();
    return image;
}

std::unique_ptr<OwnerScope> CaptureTools::HideOwnerScope(QWidget* owner) {
    return OwnerScope::HideOwnerScope(owner);
}

// For example, with monitors of 1920 x 1080 at x = 0 and x = 1920, an 800 x 600 window at (1800,
// 100) overlaps them by 120 x 600 = 72000 and 680 x 600 = 408000 pixels, so the second one's
// bounds are returned. On a tie max_element keeps the earlier monitor in the list.
QRect CaptureTools::ScreenHolding(const QRect& windowRect, const QList<platform::x11::Monitor>& monitors) {
    if (monitors.isEmpty())
        return {};
    const auto most = std::max_element(monitors.begin(), monitors.end(),
                                       [&](const platform::x11::Monitor& a, const platform::x11::Monitor& b) {
                                           return Area(a.bounds & windowRect) < Area(b.bounds & windowRect);
                                       });
    // max_element yields a monitor even when every overlap is 0, so a window off all screens has
    // to be told apart here.
    if (Area(most->bounds & windowRect) > 0)
        return most->bounds;
    const auto primary = std::find_if(monitors.begin(), monitors.end(),
                                      [](const platform::x11::Monitor& m) { return m.primary; });
    return (primary != monitors.end() ? *primary : monitors.front()).bounds;
}

} // namespace capture
