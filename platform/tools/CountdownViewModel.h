#pragma once

#include "platform/mvvm/ObservableObject.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QTimer;

namespace platform::mvvm {
class DelegateCommand;
}

namespace platform::tools {

// A countdown of a set length that reports Elapsed on the thread it lives on (the UI thread).
// The display value RemainingSeconds changes once a second.
class CountdownViewModel : public platform::mvvm::ObservableObject {
    Q_OBJECT
public:
    // Milliseconds on a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit CountdownViewModel(QObject* parent = nullptr);
    ~CountdownViewModel() override;

    // The length of the countdown; fractions of a second count, a negative or NaN length is zero.
    // While running, the new length counts from the start of the run.
    void SetSeconds(double seconds);
    [[nodiscard]] double Seconds() const { return lengthMs_ / 1000.0; }
    // Whole seconds left, rounded up: 0 only once the time is up.
    [[nodiscard]] int RemainingSeconds() const { return remainingSeconds_; }
    [[nodiscard]] bool IsRunning() const { return running_; }

    [[nodiscard]] const QString& Name() const { return name_; }
    void SetName(const QString& name);

    // Starts the countdown from its full length; enabled while it is not running. Elapsed always
    // comes from the event loop, never from inside Execute, so a handler connected right after
    // starting a zero-length countdown still receives it.
    platform::mvvm::DelegateCommand& CommandPlayWatch();
    // Stops a running countdown without Elapsed.
    platform::mvvm::DelegateCommand& CommandStopWatch();

    // Tests replace the clock and cap the time between two looks at it, so that moving the clock
    // by hand is noticed quickly.
    void SetClockForTesting(Clock clock, int maxTickMs);

signals:
    // The time is up; emitted once per run.
    void Elapsed();

private:
    void Play();
    void Stop();
    void Tick();
    void ScheduleTick(qint64 leftMs);
    void UpdateRemaining(qint64 leftMs);
    void SetRunning(bool running);
    [[nodiscard]] qint64 Now() const;

    QString name_;
    qint64 lengthMs_ = 0;
    qint64 startMs_ = 0;
    int remainingSeconds_ = 0;
    bool running_ = false;
    QTimer* tickTimer_ = nullptr;
    QElapsedTimer monotonic_;
    Clock clock_;
    int maxTickMs_ = 1000;
    std::unique_ptr<platform::mvvm::DelegateCommand> commandPlayWatch_;
    std::unique_ptr<platform::mvvm::DelegateCommand> commandStopWatch_;
};

} // namespace platform::tools
