#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace platform::system {

// A file with an unpredictable name in a private (0700) directory of this user. By default the
// file is deleted when the object goes; with AutoDelete off it stays for another program, and a
// later start removes it through CleanUpOld.
//
// The private directory is opened once and the file is created relative to that handle and kept
// open: write it through Descriptor(), never by FullPath, so that nobody who can rename entries
// of the temporary folder can send the content elsewhere. FullPath is for other programs.
class TempFile {
public:
    // A new empty file whose name ends in ".extension" (letters and digits only, with or without
    // the dot). Nothing when the file cannot be made; error then says why, for the user.
    //
    // The private directory is made in TMPDIR, or in /tmp when TMPDIR is unset or names no
    // folder. A folder that others may rename entries in (writable by others without the sticky
    // bit, or owned by another user) is refused for the user's runtime folder (XDG_RUNTIME_DIR).
    [[nodiscard]] static std::optional<TempFile> Create(const QString& extension, QString* error = nullptr);

    // Removes files older than maxAge from the private directories that earlier runs of this user
    // left behind, and those directories once empty and old. Returns the number of files removed.
    // Create runs it once per process; calling it at start-up as well does no harm.
    static int CleanUpOld(std::chrono::seconds maxAge = std::chrono::hours(24));

    TempFile(TempFile&& other) noexcept;
    TempFile& operator=(TempFile&& other) noexcept;
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile();

    const QString& FullPath() const { return path_; }
    // The file as it was created, open for writing; -1 once moved from.
    int Descriptor() const { return fd_; }
    bool AutoDelete() const { return autoDelete_; }
    void SetAutoDelete(bool autoDelete) { autoDelete_ = autoDelete; }

private:
    TempFile(QString path, QByteArray name, int directoryFd, int fd)
        : path_(std::move(path)), name_(std::move(name)), directoryFd_(directoryFd), fd_(fd) {}
    void Release();

    QString path_;
    QByteArray name_;      // inside the directory
    int directoryFd_ = -1; // the private directory, for removing the file where it really is
    int fd_ = -1;
    bool autoDelete_ = true;
};

} // namespace platform::system
