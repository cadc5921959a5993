#pragma once

#include "shell/ApplicationSettingsBase.h"

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace shell {

// The shell's per-user settings (~/.config/quorvel/shell.ini). Keys are the properties' names.
class Settings final : public ApplicationSettingsBase {
public:
    // The one instance of the process. It is never destroyed, so Save stays safe to call from
    // anything that runs at exit.
    static Settings& Default();

    // Saves Default() when the application is about to quit, so that a value set but not yet
    // written is not lost (the start-up window's box is written as it changes). A failure is
    // logged: no window is left to show it in.
    static void SaveOnShutdown(QCoreApplication& application);

    // Over the INI file at the path; for tests.
    explicit Settings(const QString& iniPath);

    // The keys in their declared order.
    static QStringList KeyNames();

    qint32 VideoInputDeviceIndex() const;
    void SetVideoInputDeviceIndex(qint32 value);
    qint32 Sensitivity() const;
    void SetSensitivity(qint32 value);
    bool SoundEnabled() const;
    void SetSoundEnabled(bool value);
    QString AlarmSound() const;
    void SetAlarmSound(const QString& value);
    bool SnapshotEnabled() const;
    void SetSnapshotEnabled(bool value);
    bool CustomSoundEnabled() const;
    void SetCustomSoundEnabled(bool value);
    QString CustomSoundFile() const;
    void SetCustomSoundFile(const QString& value);
    qint32 Volume() const;
    void SetVolume(qint32 value);
    QString SnapshotLocation() const;
    void SetSnapshotLocation(const QString& value);
    bool DontShowStartupWizard() const;
    void SetDontShowStartupWizard(bool value);
    bool IsFirstRun() const;
    void SetIsFirstRun(bool value);

private:
    Settings() = default;
};

} // namespace shell
