#pragma once

#include <QByteArray>
#include <QString>

namespace platform::system {

// Reads a whole file that someone else may have put in place: only a regular file (a FIFO would
// block the caller, a device such as /dev/zero would never end), opened without blocking, and
// never more than a cap.
class RegularFileReader {
public:
    // Far above any file of settings or shortcuts this program writes.
    static constexpr qint64 DefaultMaxBytes = qint64(16) << 20;

    enum class Problem {
        None,
        Missing,         // nothing at the path (a dangling link included)
        NotARegularFile, // a folder, FIFO, socket or device
        TooLarge,        // more than the cap, or grew past it while being read
        Unreadable,      // refused or failed while reading
    };

    struct Result {
        Problem problem = Problem::None;
        QByteArray bytes;
        QString message; // for the user; names the file and the reason when problem is not None

        bool ok() const { return problem == Problem::None; }
    };

    [[nodiscard]] static Result Read(const QString& path, qint64 maxBytes = DefaultMaxBytes);
};

} // namespace platform::system
