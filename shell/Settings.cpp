#include "shell/Settings.h"

#include <QCoreApplication>

namespace shell {

namespace {

using platform::system::BoolSetting;
using platform::system::IntSetting;
using platform::system::TextSetting;

constexpr IntSetting kVideoInputDeviceIndex{"VideoInputDeviceIndex", 0};
constexpr IntSetting kSensitivity{"Sensitivity", 20};
constexpr BoolSetting kSoundEnabled{"SoundEnabled", true};
constexpr TextSetting kAlarmSound{"AlarmSound", "Dog"};
constexpr BoolSetting kSnapshotEnabled{"SnapshotEnabled", true};
constexpr BoolSetting kCustomSoundEnabled{"CustomSoundEnabled", false};
constexpr TextSetting kCustomSoundFile{"CustomSoundFile", ""};
constexpr IntSetting kVolume{"Volume", 100};
constexpr TextSetting kSnapshotLocation{"SnapshotLocation", ""};
// The start-up window's box: written as it changes, so that the choice outlives any way the
// program ends.
constexpr BoolSetting kDontShowStartupWizard{"DontShowStartupWizard", false, true};
constexpr BoolSetting kIsFirstRun{"IsFirstRun", true};

} // namespace

Settings& Settings::Default() {
    static Settings* const settings = new Settings();
    return *settings;
}

void Settings::SaveOnShutdown(QCoreApplication& application) {
    QObject::connect(&application, &QCoreApplication::aboutToQuit, &application, [] {
        if (const platform::Status saved = Default().Save(); !saved)
            qWarning("%s", qUtf8Printable(saved.message()));
    });
}

Settings::Settings(const QString& iniPath) : ApplicationSettingsBase(iniPath) {}

QStringList Settings::KeyNames() {
    QStringList names;
    for (const char* name :
         {kVideoInputDeviceIndex.name, kSensitivity.name, kSoundEnabled.name, kAlarmSound.name,
          kSnapshotEnabled.name, kCustomSoundEnabled.name, kCustomSoundFile.name, kVolume.name,
          kSnapshotLocation.name, kDontShowStartupWizard.name, kIsFirstRun.name})
        names.append(QString::fromLatin1(name));
    return names;
}

qint32 Settings::VideoInputDeviceIndex() const {
    return Value(kVideoInputDeviceIndex);
}
void Settings::SetVideoInputDeviceIndex(qint32 value) {
    SetValue(kVideoInputDeviceIndex, value);
}
qint32 Settings::Sensitivity() const {
    return Value(kSensitivity);
}
void Settings::SetSensitivity(qint32 value) {
    SetValue(kSensitivity, value);
}
bool Settings::SoundEnabled() const {
    return Value(kSoundEnabled);
}
void Settings::SetSoundEnabled(bool value) {
    SetValue(kSoundEnabled, value);
}
QString Settings::AlarmSound() const {
    return Value(kAlarmSound);
}
void Settings::SetAlarmSound(const QString& value) {
    SetValue(kAlarmSound, value);
}
bool Settings::SnapshotEnabled() const {
    return Value(kSnapshotEnabled);
}
void Settings::SetSnapshotEnabled(bool value) {
    SetValue(kSnapshotEnabled, value);
}
bool Settings::CustomSoundEnabled() const {
    return Value(kCustomSoundEnabled);
}
void Settings::SetCustomSoundEnabled(bool value) {
    SetValue(kCustomSoundEnabled, value);
}
QString Settings::CustomSoundFile() const {
    return Value(kCustomSoundFile);
}
void Settings::SetCustomSoundFile(const QString& value) {
    SetValue(kCustomSoundFile, value);
}
qint32 Settings::Volume() const {
    return Value(kVolume);
}
void Settings::SetVolume(qint32 value) {
    SetValue(kVolume, value);
}
QString Settings::SnapshotLocation() const {
    return Value(kSnapshotLocation);
}
void Settings::SetSnapshotLocation(const QString& value) {
    SetValue(kSnapshotLocation, value);
}
bool Settings::DontShowStartupWizard() const {
    return Value(kDontShowStartupWizard);
}
void Settings::SetDontShowStartupWizard(bool value) {
    SetValue(kDontShowStartupWizard, value);
}
bool Settings::IsFirstRun() const {
    return Value(kIsFirstRun);
}
void Settings::SetIsFirstRun(bool value) {
    SetValue(kIsFirstRun, value);
}

} // namespace shell
