#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace platform::app {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the UI thread, so that they end the program the same
// orderly way its exit command does. One object per process; a second signal while the first is
// handled ends the program at once, as it would have without us.
class ShutdownSignals : public QObject {
    Q_OBJECT

public:
    explicit ShutdownSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~ShutdownSignals() override;

    bool Ok() const { return notifier_ != nullptr; }

private:
    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
    int fds_[2] = {-1, -1};
};

} // namespace platform::app
