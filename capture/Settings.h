#pragma once

#include "capture/ApplicationSettingsBase.h"

#include <QString>

namespace capture {

// The capture core's per-user settings. Nothing in the capture core saves them, so a value set
// at run time lasts until the process ends.
class Settings final : public ApplicationSettingsBase {
public:
    // The process-wide instance over the user's store (~/.config/quorvel/capture.ini).
    static Settings& Default();

    // Over the INI file at the path; for tests.
    explicit Settings(const QString& iniPath);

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
    Settings() = default;
};

} // namespace capture
