#pragma once

#include "platform/Status.h"

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariant>

namespace platform::forms {
class MessageHelper;
}

namespace platform::system {

// A setting's key (the property's name), its declared default, and whether a change of it is
// written to the store at once rather than with the next Save.
template <typename T> struct SettingKey {
    const char* name;
    T defaultValue;
    bool writtenOnChange = false;
};
using BoolSetting = SettingKey<bool>;
using IntSetting = SettingKey<qint32>;
using TextSetting = SettingKey<const char*>;

// Per-user settings of one deliverable in an INI file under the user's XDG config folder.
// Stored values are read once, when the object is made; a key the store lacks, or holds in a
// form that cannot be read, has its declared default. Every access is serialised, so the object
// may be used from any thread. Nothing reaches the store before Save, except a change of a key
// declared as written on change: that is written at once, and when such a write fails the user
// is told once, not again at every later change until a write has worked.
class ApplicationSettingsBaseCommon : public QObject {
    Q_OBJECT

public:
    // Larger stores are not read: a settings file is a few hundred bytes.
    static constexpr qint64 kMaxStoreSize = 16 * 1024 * 1024;

    // $XDG_CONFIG_HOME/quorvel/<deliverable>.ini (~/.config when the variable is unset).
    static QString UserStorePath(const QString& deliverable);

    ~ApplicationSettingsBaseCommon() override;

    const QString& StorePath() const { return path_; }

    // Writes every value read or set since the object was made; keys the object never touched
    // stay in the store. The file is replaced whole or not at all. Fails, naming the file and the
    // system's reason, when the store cannot be written.
    platform::Status Save();

    // Where a failed write of a change is told; MessageHelper::Default() unless set. The message
    // is shown on the application's thread, after the change has returned.
    void ReportWriteFailuresTo(platform::forms::MessageHelper& messages);

signals:
    // A value now differs from what it was; emitted on the thread that changed it, after the
    // change (and its write, for a key written on change).
    void ValueChanged(const QString& key);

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
    void Write(const char* name, QVariant value, bool changed, bool writtenOnChange);
    void WriteChange();

    QString path_;
    mutable QMutex mutex_;
    // What the store held when the object was made.
    QHash<QString, QVariant> stored_;
    // Values read or set since; these are what Save writes.
    mutable QHash<QString, QVariant> current_;
    platform::forms::MessageHelper* messages_ = nullptr;
    // A failed write of a change has been told and no write has worked since.
    bool failureTold_ = false;
};

} // namespace platform::system
