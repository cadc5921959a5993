#include "platform/system/ApplicationSettingsBaseCommon.h"

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QtGlobal>

namespace platform::system {

namespace {

// Why the file at the path must not be handed to QSettings, or an empty text when it may be.
// A FIFO or device would block or never end, and a huge file would be read whole into memory.
QString UnsafeStoreReason(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (!info.isFile())
        return QStringLiteral("%1 is not a regular file.").arg(QDir::toNativeSeparators(path));
    if (info.size() > ApplicationSettingsBaseCommon::kMaxStoreSize)
        return QStringLiteral("%1 is too large to be a settings file.").arg(QDir::toNativeSeparators(path));
    return {};
}

// A file comes back as text, a list (a text with a comma) or a @Variant form; QSettings' own
// cache of a file written in this process also holds the typed values it was given. Only text and
// plain scalars are read; anything else keeps the default.
bool PlainText(const QVariant& value, QString* text) {
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        *text = value.toString();
        return true;
    case QMetaType::QByteArray:
        *text = QString::fromUtf8(value.toByteArray());
        return true;
    default:
        return false;
    }
}

} // namespace

QString ApplicationSettingsBaseCommon::UserStorePath(const QString& deliverable) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quorvel/%1.ini").arg(deliverable);
}

ApplicationSettingsBaseCommon::ApplicationSettingsBaseCommon(QString iniPath) : path_(std::move(iniPath)) {
    const QString unsafe = UnsafeStoreReason(path_);
    if (!unsafe.isEmpty()) {
        qWarning("Settings not read, defaults apply: %s", qUtf8Printable(unsafe));
        return;
    }
    if (!QFileInfo::exists(path_))
        return;
    const QSettings store(path_, QSettings::IniFormat);
    const QStringList keys = store.allKeys();
    for (const QString& key : keys)
        stored_.insert(key, store.value(key));
}

ApplicationSettingsBaseCommon::~ApplicationSettingsBaseCommon() = default;

template <typename T, typename Parse>
T ApplicationSettingsBaseCommon::Read(const char* name, const T& fallback, Parse parse) const {
    const QString key = QString::fromLatin1(name);
    QMutexLocker lock(&mutex_);
    if (const auto it = current_.constFind(key); it != current_.cend())
        return it->template value<T>();
    T value = fallback;
    if (const auto it = stored_.constFind(key); it != stored_.cend()) {
        QString text;
        if (PlainText(*it, &text))
            parse(text, &value);
    }
    current_.insert(key, QVariant::fromValue(value));
    return value;
}

void ApplicationSettingsBaseCommon::Write(const char* name, QVariant value) {
    QMutexLocker lock(&mutex_);
    current_.insert(QString::fromLatin1(name), std::move(value));
}

bool ApplicationSettingsBaseCommon::Value(const BoolSetting& key) const {
    // As the store writes them ("true"/"false"); other text keeps the default rather than turning
    // an unreadable value into true.
    return Read(key.name, key.defaultValue, [](const QString& text, bool* value) {
        const QString t = text.trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("1"))
            *value = true;
        else if (t == QLatin1String("false") || t == QLatin1String("0"))
            *value = false;
    });
}

qint32 ApplicationSettingsBaseCommon::Value(const IntSetting& key) const {
    return Read(key.name, key.defaultValue, [](const QString& text, qint32* value) {
        bool ok = false;
        const qint32 parsed = text.trimmed().toInt(&ok, 10);
        if (ok)
            *value = parsed;
    });
}

QString ApplicationSettingsBaseCommon::Value(const TextSetting& key) const {
    return Read(key.name, QString::fromUtf8(key.defaultValue),
                [](const QString& text, QString* value) { *value = text; });
}

void ApplicationSettingsBaseCommon::SetValue(const BoolSetting& key, bool value) {
    Write(key.name, value);
}

void ApplicationSettingsBaseCommon::SetValue(const IntSetting& key, qint32 value) {
    Write(key.name, value);
}

void ApplicationSettingsBaseCommon::SetValue(const TextSetting& key, const QString& value) {
    Write(key.name, value);
}

platform::Status ApplicationSettingsBaseCommon::Save() {
    QMutexLocker lock(&mutex_);
    const QString unsafe = UnsafeStoreReason(path_);
    if (!unsafe.isEmpty())
        return platform::Status::Error(QStringLiteral("The settings could not be saved: %1").arg(unsafe));
    const QString folder = QFileInfo(path_).absolutePath();
    if (!QDir().mkpath(folder))
        return platform::Status::Error(
            QStringLiteral("The settings could not be saved: the folder %1 cannot be created.")
                .arg(QDir::toNativeSeparators(folder)));
    // QSettings merges with what the file holds and replaces it whole (QSaveFile).
    QSettings store(path_, QSettings::IniFormat);
    for (auto it = current_.cbegin(); it != current_.cend(); ++it)
        store.setValue(it.key(), it.value());
    store.sync();
    if (store.status() != QSettings::NoError)
        return platform::Status::Error(
            QStringLiteral("The settings could not be written to %1.").arg(QDir::toNativeSeparators(path_)));
    return platform::Status::Ok();
}

} // namespace platform::system
