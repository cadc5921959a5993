/*
 * Counts down a length in milliseconds with a single-shot timer that is armed again after each
 * look at the clock. The time left is worked out from the start of the run on every tick, so late
 * timer events do not add up. Tick either arms the next wait or ends the run with Elapsed, while
 * Stop ends it silently.
 */
#include "platform/tools/CountdownViewModel.h"

#include "platform/mvvm/DelegateCommand.h"

#include <QTimer>
#include <algorithm>
#include <cmath>

namespace platform::tools {

CountdownViewModel::CountdownViewModel(QObject* parent) : ObservableObject(parent) {
    tickTimer_ = new QTimer(this);
    tickTimer_->setSingleShot(true);
    tickTimer_->setTimerType(Qt::PreciseTimer);
    connect(tickTimer_, &QTimer::timeout, this, &CountdownViewModel::Tick);
    monotonic_.start();
}

CountdownViewModel::~CountdownViewModel() = default;

void CountdownViewModel::SetSeconds(double seconds) {
    // NaN is tested first because clamp would let it through. The upper bound keeps the
    // milliseconds within qint64 and the shown seconds within int.
    const double ms = std::isnan(seconds) ? 0.0 : std::clamp(seconds, 0.0, 1e9) * 1000.0;
    lengthMs_ = std::llround(ms);
    if (running_)
        tickTimer_->start(0); // the next look at the clock applies the new end
    else
        UpdateRemaining(lengthMs_);
}

void CountdownViewModel::SetName(const QString& name) {
    SetProperty(name_, name, QStringLiteral("Name"));
}

platform::mvvm::DelegateCommand& CountdownViewModel::CommandPlayWatch() {
    if (!commandPlayWatch_)
        commandPlayWatch_ = std::make_unique<platform::mvvm::DelegateCommand>(
            QStringLiteral("PlayWatch"), [this] { Play(); }, [this] { return !running_; });
    return *commandPlayWatch_;
}

platform::mvvm::DelegateCommand& CountdownViewModel::CommandStopWatch() {
    if (!commandStopWatch_)
        commandStopWatch_ = std::make_unique<platform::mvvm::DelegateCommand>(
            QStringLiteral("StopWatch"), [this] { Stop(); }, [this] { return running_; });
    return *commandStopWatch_;
}

void CountdownViewModel::SetClockForTesting(Clock clock, int maxTickMs) {
    clock_ = std::move(clock);
    // At least 1, since the clamp in ScheduleTick needs an upper bound no lower than its own 1.
    maxTickMs_ = std::max(1, maxTickMs);
}

qint64 CountdownViewModel::Now() const {
    return clock_ ? clock_() : monotonic_.elapsed();
}

void CountdownViewModel::Play() {
    startMs_ = Now();
    SetRunning(true);
    UpdateRemaining(lengthMs_);
    ScheduleTick(lengthMs_);
}

void CountdownViewModel::Stop() {
    tickTimer_->stop();
    SetRunning(false);
}

void CountdownViewModel::Tick() {
    if (!running_)
        return;
    // With a length of 5000, a start at 200 and a clock at 2700, 2500 ms are left, shown as 3.
    const qint64 left = lengthMs_ - (Now() - startMs_);
    UpdateRemaining(left);
    if (left > 0) {
        ScheduleTick(left);
        return;
    }
    // Cleared before Elapsed, so that a handler finds CommandPlayWatch enabled and can start the
    // next run.
    SetRunning(false);
    // Last: a handler may close the window that owns this view model.
    emit Elapsed();
}

void CountdownViewModel::ScheduleTick(qint64 leftMs) {
    if (leftMs <= 0) {
        tickTimer_->start(0);
        return;
    }
    // Wake when the shown whole second changes, or at the end, whichever comes first.
    const qint64 toNextSecond = leftMs % 1000 == 0 ? 1000 : leftMs % 1000;
    // With 2500 ms left and the default cap this waits 500, then 1000 from 2000 on.
    tickTimer_->start(int(std::clamp<qint64>(toNextSecond, 1, maxTickMs_)));
}

void CountdownViewModel::UpdateRemaining(qint64 leftMs) {
    const int seconds = leftMs <= 0 ? 0 : int((leftMs + 999) / 1000);
    SetProperty(remainingSeconds_, seconds, QStringLiteral("RemainingSeconds"));
}

void CountdownViewModel::SetRunning(bool running) {
    SetProperty(running_, running, QStringLiteral("IsRunning"));
}

} // namespace platform::tools
