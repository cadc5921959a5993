#include "platform/forms/WaitWindow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include <memory>

namespace platform::forms {

struct WaitWindow::RunState {
    QString message;
    bool blockInput = false;
    int delayMs = 0;
    QElapsedTimer elapsed;
    std::unique_ptr<WaitWindow> window;
    RunState* outer = nullptr;
};

WaitWindow::RunState* WaitWindow::innermost = nullptr;

WaitWindow::WaitWindow(const QString& message)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("waitWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QHBoxLayout(this);
    auto* busy = new QProgressBar(this);
    busy->setRange(0, 0); // moves for as long as events are handled
    busy->setTextVisible(false);
    busy->setFixedWidth(80);
    label_ = new QLabel(message, this);
    layout->addWidget(busy);
    layout->addWidget(label_);
    adjustSize();
    QWidget* over = QApplication::activeWindow();
    const QRect area =
        over ? over->frameGeometry()
             : (QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry() : QRect());
    if (area.isValid())
        move(area.center() - rect().center());
}

QString WaitWindow::Message() const {
    return label_->text();
}

WaitWindow* WaitWindow::Current() {
    return innermost ? innermost->window.get() : nullptr;
}

void WaitWindow::Run(const std::function<void()>& work, const QString& message, bool blockInput,
                     int delayMs) {
    RunState state;
    state.message = message;
    state.blockInput = blockInput;
    state.delayMs = std::max(0, delayMs);
    state.outer = innermost;
    state.elapsed.start();
    innermost = &state;
    // Restores the outer run and drops the window also when the work throws.
    struct Restore {
        RunState& state;
        ~Restore() {
            state.window.reset();
            innermost = state.outer;
        }
    } restore{state};
    if (work)
        work();
}

void WaitWindow::Pump() {
    RunState* state = innermost;
    if (state && !state->window && state->elapsed.elapsed() >= state->delayMs) {
        state->window.reset(new WaitWindow(state->message));
        state->window->show();
        state->window->raise();
    }
    QCoreApplication::processEvents(state && state->blockInput ? QEventLoop::ExcludeUserInputEvents
                                                               : QEventLoop::AllEvents);
}

} // namespace platform::forms
