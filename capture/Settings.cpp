#include "capture/Settings.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

namespace capture {

namespace {

// Defaults, one per key; the key is the property's name.
constexpr bool kAutoExitAfterAction = true;
constexpr bool kOpenFolderAfterSave = true;
constexpr bool kPlaySound = true;
const char* const kBackupFolder = "";
const char* const kAutoBackup = "";

// Booleans as the store writes them ("true"/"false"); anything else keeps the default rather than
// turning an unreadable value into true.
bool ReadBool(const QSettings& store, const QString& key, bool fallback) {
    const QString text = store.value(key).toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return fallback;
}

} // namespace

struct Settings::Values {
    mutable QMutex mutex;
    bool autoExitAfterAction = kAutoExitAfterAction;
    bool openFolderAfterSave = kOpenFolderAfterSave;
    bool playSound = kPlaySound;
    QString backupFolder = QString::fromLatin1(kBackupFolder);
    QString autoBackup = QString::fromLatin1(kAutoBackup);

    void Load(const QSettings& store) {
        autoExitAfterAction = ReadBool(store, QStringLiteral("AutoExitAfterAction"), kAutoExitAfterAction);
        openFolderAfterSave = ReadBool(store, QStringLiteral("OpenFolderAfterSave"), kOpenFolderAfterSave);
        playSound = ReadBool(store, QStringLiteral("PlaySound"), kPlaySound);
        backupFolder =
            store.value(QStringLiteral("BackupFolder"), QString::fromLatin1(kBackupFolder)).toString();
        autoBackup = store.value(QStringLiteral("AutoBackup"), QString::fromLatin1(kAutoBackup)).toString();
    }
};

Settings& Settings::Default() {
    static Settings settings;
    return settings;
}

Settings::Settings() : values_(std::make_unique<Values>()) {
    QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("quorvel"),
                    QStringLiteral("capture"));
    values_->Load(store);
}

Settings::Settings(const QString& iniPath) : values_(std::make_unique<Values>()) {
    QSettings store(iniPath, QSettings::IniFormat);
    values_->Load(store);
}

Settings::~Settings() = default;

bool Settings::AutoExitAfterAction() const {
    QMutexLocker lock(&values_->mutex);
    return values_->autoExitAfterAction;
}

void Settings::SetAutoExitAfterAction(bool value) {
    QMutexLocker lock(&values_->mutex);
    values_->autoExitAfterAction = value;
}

bool Settings::OpenFolderAfterSave() const {
    QMutexLocker lock(&values_->mutex);
    return values_->openFolderAfterSave;
}

void Settings::SetOpenFolderAfterSave(bool value) {
    QMutexLocker lock(&values_->mutex);
    values_->openFolderAfterSave = value;
}

bool Settings::PlaySound() const {
    QMutexLocker lock(&values_->mutex);
    return values_->playSound;
}

void Settings::SetPlaySound(bool value) {
    QMutexLocker lock(&values_->mutex);
    values_->playSound = value;
}

QString Settings::BackupFolder() const {
    QMutexLocker lock(&values_->mutex);
    return values_->backupFolder;
}

QString Settings::AutoBackup() const {
    QMutexLocker lock(&values_->mutex);
    return values_->autoBackup;
}

} // namespace capture
