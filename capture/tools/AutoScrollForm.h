#pragma once

#include "platform/forms/Form.h"

#include <QTimer>

class QTextEdit;

namespace capture {

// A form whose rich text box scrolls itself down one unit every 30 ms from construction until the
// end of the text, then stops for good. The box's vertical scroll bar is the scroll record: its
// value is the position and its maximum the last position. Ticks while the form is not on screen
// do nothing. Closing the form stops the timer.
class AutoScrollForm : public platform::forms::Form {
    Q_OBJECT

public:
    static constexpr int kScrollIntervalMs = 30;

    explicit AutoScrollForm(QWidget* parent = nullptr);
    ~AutoScrollForm() override;

    // Raises the window and gives it the input focus; false when that could not be done.
    static bool SetForegroundWindow(QWidget* window);

    QTextEdit* RichTextBox() const { return richTextBox; }
    bool IsScrolling() const { return scrollTimer.isActive(); }

    // One timer tick: one unit down, or at the end, the timer stopped and ScrollEnded.
    // Public so that callers can step without waiting for the timer.
    void ScrollTick();

signals:
    // Once, when the end of the text has been reached.
    void ScrollEnded();

protected:
    void OnClosed() override;

private:
    void InitializeComponent();

    QTimer scrollTimer;
    QTextEdit* richTextBox = nullptr;
    bool ended_ = false;
};

} // namespace capture
