#include "platform/system/ProgramLauncher.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace platform::system {

namespace {

// Double fork: the middle child starts the program and reports through its own exit status how
// the program fared within the window, then leaves it to init. Only async-signal-safe calls run
// between fork and exec.
bool StartWatched(const QString& executable, const QStringList& arguments, std::chrono::milliseconds watch) {
    std::vector<QByteArray> storage;
    storage.push_back(QFile::encodeName(executable));
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& bytes : storage)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);
    const long steps = std::max<long>(1, long(watch.count() / 10));

    const pid_t middle = ::fork();
    if (middle < 0)
        return false;
    if (middle == 0) {
        struct sigaction dfl {};
        dfl.sa_handler = SIG_DFL;
        ::sigaction(SIGCHLD, &dfl, nullptr);
        const pid_t program = ::fork();
        if (program < 0)
            ::_exit(1);
        if (program == 0) {
            ::setsid();
            // A desktop program reads nothing from ours; output stays visible for diagnosis.
            const int devNull = ::open("/dev/null", O_RDONLY);
            if (devNull >= 0) {
                ::dup2(devNull, STDIN_FILENO);
                if (devNull != STDIN_FILENO)
                    ::close(devNull);
            }
            ::sigaction(SIGPIPE, &dfl, nullptr);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        const struct timespec tick { 0, 10'000'000 };
        for (long i = 0; i < steps; ++i) {
            int status = 0;
            const pid_t done = ::waitpid(program, &status, WNOHANG);
            if (done == program)
                ::_exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
            ::nanosleep(&tick, nullptr);
        }
        ::_exit(0);
    }
    int status = 0;
    pid_t done = -1;
    do
        done = ::waitpid(middle, &status, 0);
    while (done < 0 && errno == EINTR);
    return done == middle && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool DefaultStarter(const QString& executable, const QStringList& arguments,
                    std::chrono::milliseconds watch) {
    if (watch.count() > 0)
        return StartWatched(executable, arguments, watch);
    return QProcess::startDetached(executable, arguments);
}

} // namespace

ProgramLauncher::ProgramLauncher() : starter_(DefaultStarter) {}

ProgramLauncher::ProgramLauncher(Starter starter) : starter_(std::move(starter)) {}

QString ProgramLauncher::FindOnPath(const QString& program) {
    // A path would bypass the PATH search the user controls.
    if (program.isEmpty() || program.contains(QLatin1Char('/')))
        return {};
    return QStandardPaths::findExecutable(program);
}

bool ProgramLauncher::TryStart(const QString& program, const QStringList& arguments) const {
    return TryStartWatched(program, arguments, std::chrono::milliseconds(0));
}

bool ProgramLauncher::TryStartWatched(const QString& program, const QStringList& arguments,
                                      std::chrono::milliseconds watch) const {
    const QString executable = FindOnPath(program);
    if (executable.isEmpty() || !starter_)
        return false;
    return starter_(executable, arguments, watch);
}

} // namespace platform::system
