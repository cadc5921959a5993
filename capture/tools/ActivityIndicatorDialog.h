#pragma once

#include "platform/forms/RibbonStyledControl.h"

class QPushButton;

namespace platform::forms {
class ActivityIndicator;
}

namespace capture {

// A small form with an activity indicator above two buttons. It only lays them out: the
// indicator is not started and the buttons do nothing until its user wires them.
class ActivityIndicatorDialog : public platform::forms::RibbonStyledControl {
    Q_OBJECT

public:
    explicit ActivityIndicatorDialog(QWidget* parent = nullptr);

    int state = 5; // nothing reads it

    QPushButton* Button1() const { return button1; }
    QPushButton* Button2() const { return button2; }
    platform::forms::ActivityIndicator* Indicator() const { return activityIndicator; }

private:
    void InitializeComponent();

    QPushButton* button1 = nullptr;
    QPushButton* button2 = nullptr;
    platform::forms::ActivityIndicator* activityIndicator = nullptr;
};

} // namespace capture
