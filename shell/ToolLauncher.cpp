#include "shell/ToolLauncher.h"

#include "capture/editor/ScreenClipForm.h"
#include "platform/forms/WaitWindow.h"

namespace shell {

QString ToolLauncher::BusyMessage() {
    return QStringLiteral("Please wait…");
}

void ToolLauncher::CaptureWithShape(capture::CaptureShapes shape) {
    // On the stack: the editor is destroyed on every way out of the run, exceptions included.
    capture::ScreenClipForm form;
    form.CaptureShape = shape;
    (void)form.ShowDialog();
}

void ToolLauncher::RunWithBusyIndicator(const std::function<void()>& work) {
    platform::forms::WaitWindow::Run(work, BusyMessage(), true, kBusyDelayMs);
}

} // namespace shell
