#include "capture/Settings.h"

namespace capture {

namespace {

using platform::system::BoolSetting;
using platform::system::TextSetting;

// Keys are the properties' names.
constexpr BoolSetting kAutoExitAfterAction{"AutoExitAfterAction", true};
constexpr BoolSetting kOpenFolderAfterSave{"OpenFolderAfterSave", true};
constexpr BoolSetting kPlaySound{"PlaySound", true};
constexpr TextSetting kBackupFolder{"BackupFolder", ""};
constexpr TextSetting kAutoBackup{"AutoBackup", ""};

} // namespace

Settings& Settings::Default() {
    static Settings settings;
    return settings;
}

Settings::Settings(const QString& iniPath) : ApplicationSettingsBase(iniPath) {}

bool Settings::AutoExitAfterAction() const {
    return Value(kAutoExitAfterAction);
}
void Settings::SetAutoExitAfterAction(bool value) {
    SetValue(kAutoExitAfterAction, value);
}
bool Settings::OpenFolderAfterSave() const {
    return Value(kOpenFolderAfterSave);
}
void Settings::SetOpenFolderAfterSave(bool value) {
    SetValue(kOpenFolderAfterSave, value);
}
bool Settings::PlaySound() const {
    return Value(kPlaySound);
}
void Settings::SetPlaySound(bool value) {
    SetValue(kPlaySound, value);
}
QString Settings::BackupFolder() const {
    return Value(kBackupFolder);
}
QString Settings::AutoBackup() const {
    return Value(kAutoBackup);
}

} // namespace capture
