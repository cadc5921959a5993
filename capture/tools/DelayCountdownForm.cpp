#include "capture/tools/DelayCountdownForm.h"

#include "platform/mvvm/DelegateCommand.h"
#include "platform/tools/CountdownViewModel.h"
#include "platform/x11/ScreenCapture.h"
#include "platform/x11/WindowVisibility.h"

#include <QCoreApplication>
#include <QRect>
#include <QWindow>
#include <algorithm>

namespace capture {

namespace {
// Top-most without recreating the native window, which setWindowFlag would do to a shown window.
void MakeTopMost(QWidget* window) {
    window->overrideWindowFlags(window->windowFlags() | Qt::WindowStaysOnTopHint);
    if (QWindow* handle = window->windowHandle())
        handle->setFlags(handle->flags() | Qt::WindowStaysOnTopHint);
}
} // namespace

DelayCountdownForm::DelayCountdownForm(QWidget* parent) : CountdownTimerForm(parent) {
    setObjectName(QStringLiteral("delayCountdownForm"));
    // The user arranges the screen (opens a menu, hovers a tooltip) during the delay: the
    // countdown must not take the focus from it. A click on the countdown still gives it the focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    move(BottomRightLocation(size()));
}

QString DelayCountdownForm::CountdownName() {
    return QCoreApplication::translate("capture::DelayCountdownForm", "Delayed capture");
}

QPoint DelayCountdownForm::BottomRightLocation(QSize size) {
    const QList<platform::x11::Monitor> monitors = platform::x11::ScreenCapture::Monitors();
    if (monitors.isEmpty())
        return {};
    const auto primary = std::find_if(monitors.begin(), monitors.end(),
                                      [](const platform::x11::Monitor& m) { return m.primary; });
    const QRect area = (primary != monitors.end() ? *primary : monitors.front()).workArea;
    // A working area smaller than the window keeps the window's top-left corner, and with it the
    // name, inside the area.
    return {std::max(area.left(), area.left() + area.width() - size.width()),
            std::max(area.top(), area.top() + area.height() - size.height())};
}

void DelayCountdownForm::OnShown() {
    CountdownTimerForm::OnShown();
    ViewModel().SetName(CountdownName());
    MakeTopMost(this);
    SetCurrentPage(CountdownPage());
    ViewModel().CommandPlayWatch().Execute();
    connect(&ViewModel(), &platform::tools::CountdownViewModel::Elapsed, this,
            &DelayCountdownForm::OnCountdownElapsed);
}

void DelayCountdownForm::OnCountdownElapsed() {
    SetDialogResult(platform::forms::DialogResult::OK); // closes a modal run
    if (!IsRunningModal())
        Close();
    // The capture that follows grabs the screen at once.
    platform::x11::WindowVisibility::WaitUntilOffScreen(this);
}

} // namespace capture
