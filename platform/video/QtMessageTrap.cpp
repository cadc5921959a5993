#include "platform/video/QtMessageTrap.h"

#include <atomic>
#include <mutex>

namespace platform::video {

namespace {

thread_local QtMessageTrap* current = nullptr;
std::atomic<QtMessageHandler> previous{nullptr};
std::once_flag installed;

} // namespace

QtMessageTrap::QtMessageTrap() : outer_(current) {
    // Installed once and left in place: it passes on whatever no trap holds, and a handler
    // installed later simply takes over.
    std::call_once(installed, [] { previous = qInstallMessageHandler(&QtMessageTrap::Handle); });
    current = this;
}

QtMessageTrap::~QtMessageTrap() {
    current = outer_;
}

void QtMessageTrap::Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (current && type != QtFatalMsg) {
        current->last_ = message;
        ++current->count_;
        return;
    }
    if (const QtMessageHandler next = previous.load())
        next(type, context, message);
}

} // namespace platform::video
