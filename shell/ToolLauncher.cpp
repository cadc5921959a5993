#include "shell/ToolLauncher.h"

#include "capture/editor/ScreenClipForm.h"
#include "magnifier/MagnifierForm.h"
#include "platform/forms/WaitWindow.h"
#include "platform/tools/LumivaneForm.h"
#include "shell/WebcamWindow.h"

#include <QClipboard>
#include <QGuiApplication>

namespace shell {

using capture::CaptureTools;
using capture::ScreenClipForm;

QString ToolLauncher::BusyMessage() {
    return QStringLiteral("Please wait…");
}

bool ToolLauncher::Keep(const CaptureTools::EditorRun& run) {
    if (run.accepted && !run.delivered)
        KeepAcceptedImage(run.image);
    return run.accepted;
}

void ToolLauncher::CaptureWithShape(capture::CaptureShapes shape) {
    Keep(CaptureTools::RunEditor([shape](ScreenClipForm& form) { form.CaptureShape = shape; }));
}

void ToolLauncher::FullScreenClip() {
    Keep(CaptureTools::RunEditor([](ScreenClipForm& form) { form.SetFullScreenMode(true); }));
}

void ToolLauncher::DelayedScreenClip(int seconds) {
    // The editor is made only after the countdown, so that its screenshot shows the desktop then.
    if (CaptureTools::CountDown(seconds))
        Keep(CaptureTools::RunEditor());
}

void ToolLauncher::Whiteboard() {
    Keep(CaptureTools::RunEditor([](ScreenClipForm& form) { form.SetWhiteboardMode(true); }));
}

bool ToolLauncher::EditImage(const QImage& image, const QRect& screenRect) {
    return Keep(CaptureTools::RunEditor([&](ScreenClipForm& form) { form.LoadImage(image, screenRect); }));
}

void ToolLauncher::KeepAcceptedImage(const QImage& image) {
    if (image.isNull())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Only our own content is read back: asking another program for its image may take long.
    if (clipboard->ownsClipboard() && clipboard->image().convertToFormat(QImage::Format_ARGB32) ==
                                          image.convertToFormat(QImage::Format_ARGB32))
        return;
    clipboard->setImage(image);
}

void ToolLauncher::OpenMagnifier() {
    auto* form = new magnifier::MagnifierForm;
    form->show();
}

void ToolLauncher::OpenBrightnessWindow() {
    // Each window deletes itself when closed.
    auto* form = new platform::tools::LumivaneForm;
    form->RunLongOperation = &ToolLauncher::RunWithBusyIndicator;
    form->show();
}

void ToolLauncher::OpenWebcam() {
    auto* window = new WebcamWindow;
    window->show();
}

void ToolLauncher::RunWithBusyIndicator(const std::function<void()>& work) {
    platform::forms::WaitWindow::Run(work, BusyMessage(), true, kBusyDelayMs);
}

} // namespace shell
