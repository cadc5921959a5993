#include "shell/ToolLauncher.h"

#include "capture/editor/ScreenClipForm.h"
#include "capture/tools/CaptureTools.h"
#include "magnifier/MagnifierForm.h"
#include "platform/forms/WaitWindow.h"
#include "platform/tools/LumivaneForm.h"
#include "shell/WebcamWindow.h"

#include <QClipboard>
#include <QGuiApplication>

namespace shell {

QString ToolLauncher::BusyMessage() {
    return QStringLiteral("Please wait…");
}

// Each editor is on the stack: it is destroyed on every way out of the run, exceptions included.
bool ToolLauncher::RunEditor(capture::ScreenClipForm& form) {
    if (form.ShowDialog() != platform::forms::DialogResult::OK)
        return false;
    if (!form.ClosedByOutput())
        KeepAcceptedImage(form.Image());
    return true;
}

void ToolLauncher::CaptureWithShape(capture::CaptureShapes shape) {
    capture::ScreenClipForm form;
    form.CaptureShape = shape;
    RunEditor(form);
}

void ToolLauncher::FullScreenClip() {
    capture::ScreenClipForm form;
    form.SetFullScreenMode(true);
    RunEditor(form);
}

void ToolLauncher::DelayedScreenClip(int seconds) {
    if (!capture::CaptureTools::CountDown(seconds))
        return;
    // Made only now, so that its screenshot shows the desktop after the countdown.
    capture::ScreenClipForm form;
    RunEditor(form);
}

void ToolLauncher::Whiteboard() {
    capture::ScreenClipForm form;
    form.SetWhiteboardMode(true);
    RunEditor(form);
}

bool ToolLauncher::EditImage(const QImage& image, const QRect& screenRect) {
    capture::ScreenClipForm form;
    form.LoadImage(image, screenRect);
    return RunEditor(form);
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
