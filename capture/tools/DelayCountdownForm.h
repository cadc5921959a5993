#pragma once

#include "platform/tools/CountdownTimerForm.h"

#include <QPoint>
#include <QSize>
#include <QString>

namespace capture {

// The countdown before a delayed capture, in the bottom-right corner of the primary monitor's
// working area. It counts down as soon as it is shown and closes itself with OK when the time is
// up, after it has left the screen, so that a screenshot taken next does not contain it.
// The caller sets the length through ViewModel().SetSeconds before showing it.
class DelayCountdownForm : public platform::tools::CountdownTimerForm {
    Q_OBJECT
public:
    explicit DelayCountdownForm(QWidget* parent = nullptr);

    // The name the countdown shows.
    [[nodiscard]] static QString CountdownName();
    // Top-left corner of a window of the given size in the bottom-right corner of the primary
    // monitor's working area (the first monitor when none is marked primary).
    [[nodiscard]] static QPoint BottomRightLocation(QSize size);

protected:
    void OnShown() override;

private:
    void OnCountdownElapsed();
};

} // namespace capture
