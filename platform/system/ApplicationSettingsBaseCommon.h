#pragma once

#include "platform/Status.h"

#include <QHash>
#include <QMutex>
#include <QString>
#include <QVariant>

namespace platform::system {

// A setting's key (the property's name) and its declared default.
template <typename T> struct SettingKey {
    const char* name;
    T defaultValue;
};
using BoolSetting = SettingKey<bool>;
using IntSetting = SettingKey<qint32>;
using TextSetting = SettingKey<const char*>;

// Per-user settings of one deliverable in an INI file under the user's XDG config folder.
// Stored values are read once, when the object is made; a key the store lacks, or holds in a
// form that cannot be read, has its declared default. Every access is serialised, so the object
// may be used from any thread. Nothing reaches the store before Save.
class ApplicationSettingsBaseCommon {
public:
    // Larger stores are not read: a settings file is a few hundred bytes.
    static constexpr qint64 kMaxStoreSize = 16 * 1024 * 1024;

    // $XDG_CONFIG_HOME/quorvel/<deliverable>.ini (~/.config when the variable is unset).
    static QString UserStorePath(const QString& deliverable);

    virtual ~ApplicationSettingsBaseCommon();
    ApplicationSettingsBaseCommon(const ApplicationSettingsBaseCommon&) = delete;
    ApplicationSettingsBaseCommon& operator=(const ApplicationSettingsBaseCommon&) = delete;

    const QString& StorePath() const { return path_; }

    // Writes every value read or set since the object was made; keys the object never touched
    // stay in the store as they are. Fails, with the reason, when the store cannot be written.
    platform::Status Save();

protected:
    // Over the INI file at the path, which need not exist.
    explicit ApplicationSettingsBaseCommon(QString iniPath);

    bool Value(const BoolSetting& key) const;
    qint32 Value(const IntSetting& key) const;
    QString Value(const TextSetting& key) const;
    void SetValue(const BoolSetting& key, bool value);
    void SetValue(const IntSetting& key, qint32 value);
    void SetValue(const TextSetting& key, const QString& value);

private:
    template <typename T, typename Parse> T Read(const char* name, const T& fallback, Parse parse) const;
    void Write(const char* name, QVariant value);

    QString path_;
    mutable QMutex mutex_;
    // What the store held when the object was made.
    QHash<QString, QVariant> stored_;
    // Values read or set since; these are what Save writes.
    mutable QHash<QString, QVariant> current_;
};

} // namespace platform::system
