#pragma once

#include <QString>

#include <chrono>
#include <optional>

namespace platform::system {

// A file with an unpredictable name in a private (0700) directory of this user. By default the
// file is deleted when the object goes; with AutoDelete off it stays for another program, and a
// later start removes it through CleanUpOld.
class TempFile {
public:
    // A new empty file whose name ends in ".extension" (letters and digits only, with or without
    // the dot). Nothing when the file cannot be made; error then says why, for the user.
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
    bool AutoDelete() const { return autoDelete_; }
    void SetAutoDelete(bool autoDelete) { autoDelete_ = autoDelete; }

private:
    explicit TempFile(QString path) : path_(std::move(path)) {}
    void Remove();

    QString path_;
    bool autoDelete_ = true;
};

} // namespace platform::system
