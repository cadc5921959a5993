#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

namespace platform::forms {

// A busy message for work that runs on the UI thread. There is no thread of its own: the work
// keeps the windows painting by calling Pump() between its steps, and the message appears at the
// first Pump once the work has lasted past the delay, so short work never flashes a window.
class WaitWindow : public QWidget {
    Q_OBJECT
public:
    // Runs the work and returns when it has ended, on every way out without the window. With
    // blockInput, the user's input waits until the work is done, so nothing else can be started
    // from the screen meanwhile; the windows still paint.
    static void Run(const std::function<void()>& work, const QString& message, bool blockInput, int delayMs);

    // Within Run's work: handles pending events (paints), and shows the message once the delay
    // has passed. Outside a run it only handles pending events.
    static void Pump();

    // The message window of the innermost run while it is shown; null otherwise.
    static WaitWindow* Current();

    QString Message() const;

private:
    struct RunState;
    // The innermost run on the UI thread; lives on Run's stack.
    static RunState* innermost;
    explicit WaitWindow(const QString& message);

    QLabel* label_ = nullptr;
};

} // namespace platform::forms
