/*
 * Checks one step per 10 ms tick; next_ rises before act() is called, so done() already counts
 * that step.
 */
#include "tests/support/StepScript.h"

#include <utility>

namespace testing_support {

StepScript::StepScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (next_ < steps_.size() && steps_[next_].ready())
            steps_[next_++].act();
    });
    timer_.start();
}

} // namespace testing_support
