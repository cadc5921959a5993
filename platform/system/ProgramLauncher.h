#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace platform::system {

// Starts outside programs found on PATH, detached, with an argument list and never through a
// shell, so a path stays one argument whatever characters it holds.
class ProgramLauncher {
public:
    // Starts the executable (an absolute path) with the arguments. With a watch window above zero
    // it waits up to that long: a program that ends by then must end with exit code 0; one still
    // running counts as started. True when started.
    using Starter = std::function<bool(const QString& executable, const QStringList& arguments,
                                       std::chrono::milliseconds watch)>;

    ProgramLauncher();
    explicit ProgramLauncher(Starter starter);

    // False when the program is not on PATH (a name holding '/' is refused) or does not start.
    [[nodiscard]] bool TryStart(const QString& program, const QStringList& arguments) const;
    // As TryStart, but a program that fails within the watch window counts as not started. Blocks
    // the caller for at most the window.
    [[nodiscard]] bool TryStartWatched(const QString& program, const QStringList& arguments,
                                       std::chrono::milliseconds watch) const;

    // The program's absolute path on PATH, or empty when not found or not a plain name.
    static QString FindOnPath(const QString& program);

private:
    Starter starter_;
};

} // namespace platform::system
