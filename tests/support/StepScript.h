#pragma once

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <vector>

namespace testing_support {

// Runs each step once the previous one has run and its own condition holds, from whatever event
// loop is running (a modal form's or a dialog's), polling every few milliseconds.
class StepScript : public QObject {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    explicit StepScript(std::vector<Step> steps);

    // How many steps have run.
    std::size_t done() const { return next_; }

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QTimer timer_;
};

} // namespace testing_support
