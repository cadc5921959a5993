#include "shell/ToolLauncher.h"

#include "capture/editor/ScreenClipForm.h"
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

void ToolLauncher::CaptureWithShape(capture::CaptureShapes shape) {
    // On the stack: the editor is destroyed on every way out of the run, exceptions included.
    capture::ScreenClipForm form;
    form.CaptureShape = shape;
    if (form.ShowDialog() == platform::forms::DialogResult::OK)
        KeepAcceptedImage(form.Image());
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
