#include "platform/app/ShutdownSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::app {

namespace {

// What a desktop program is sent to end: by the session (SIGTERM), from its terminal (SIGINT), and
// when that terminal closes (SIGHUP).
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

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
    for (const int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

ShutdownSignals::~ShutdownSignals() {
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    for (const int number : kSignals)
        ::sigaction(number, &fallback, nullptr);
    signalFd = -1;
    for (const int fd : fds_)
        if (fd >= 0)
            ::close(fd);
}

} // namespace platform::app
