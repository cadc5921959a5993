#pragma once

#include <QString>

#include <memory>

namespace capture {

// The capture core's per-user settings. Values are read from the store once; nothing here
// writes the store, so a value set at run time lasts until the process ends.
class Settings {
public:
    // The process-wide instance over the user's store (~/.config/quorvel/capture.ini).
    static Settings& Default();

    // Over the INI file at the path; for tests.
    explicit Settings(const QString& iniPath);
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    bool AutoExitAfterAction() const;
    void SetAutoExitAfterAction(bool value);
    bool OpenFolderAfterSave() const;
    void SetOpenFolderAfterSave(bool value);
    bool PlaySound() const;
    void SetPlaySound(bool value);
    // Kept in the store's key set; nothing uses them.
    QString BackupFolder() const;
    QString AutoBackup() const;

private:
    Settings();
    struct Values;
    std::unique_ptr<Values> values_;
};

} // namespace capture
