#include "platform/app/ShutdownSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::app {

namespace {

// The write end for the handler: a signal handler can reach nothing but what is static.
volatile sig_atomic_t signalFd = -1;

void OnSignal(int number) {
    const int saved = errno;
    const char byte = char(number);
    if (signalFd >= 0)
        (void)::write(signalFd, &byte, 1);
    // The next one is not ours to soften.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(number, &fallback, nullptr);
    errno = saved;
}

} // namespace

ShutdownSignals::ShutdownSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0)
        return;
    signalFd = fds_[0];
    notifier_ = new QSocketNotifier(fds_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char buffer[16];
        while (::read(fds_[1], buffer, sizeof(buffer)) > 0) {
        }
        if (onSignal_)
            onSignal_();
    });
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

ShutdownSignals::~ShutdownSignals() {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(SIGTERM, &fallback, nullptr);
    ::sigaction(SIGINT, &fallback, nullptr);
    signalFd = -1;
    for (const int fd : fds_)
        if (fd >= 0)
            ::close(fd);
}

} // namespace platform::app
