#include "platform/system/ApplicationSettingsBaseCommon.h"

#include "platform/forms/MessageHelper.h"
#include "platform/system/RegularFileReader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cerrno>
#include <cstring>

namespace platform::system {

// QSettings parses and formats the INI text, but the store's bytes are read and written here:
// QSettings tells neither why a write failed nor a failed write from a damaged file it read
// before, and its per-process cache of a file can miss a replacement of the same size made within
// the same millisecond. So it only ever sees private copies in a scratch folder of its own.

namespace {

constexpr char kScratchName[] = "store.ini";

// The values QSettings reads from the INI text.
bool Parse(const QByteArray& bytes, QHash<QString, QVariant>* values, QString* error) {
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        *error = scratch.errorString();
        return false;
    }
    const QString copy = scratch.filePath(QLatin1String(kScratchName));
    {
        QFile file(copy);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(copy), file.errorString());
            return false;
        }
    }
    const QSettings store(copy, QSettings::IniFormat);
    const QStringList keys = store.allKeys();
    for (const QString& key : keys)
        values->insert(key, store.value(key));
    return true;
}

// The INI text QSettings writes for the values.
bool Format(const QHash<QString, QVariant>& values, QByteArray* bytes, QString* error) {
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        *error = scratch.errorString();
        return false;
    }
    const QString copy = scratch.filePath(QLatin1String(kScratchName));
    {
        QSettings store(copy, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            store.setValue(it.key(), it.value());
        store.sync();
        if (store.status() != QSettings::NoError) {
            *error = QStringLiteral("%1 could not be written").arg(QDir::toNativeSeparators(copy));
            return false;
        }
    }
    const RegularFileReader::Result formatted = RegularFileReader::Read(copy);
    if (!formatted.ok()) {
        *error = formatted.message;
        return false;
    }
    *bytes = formatted.bytes;
    return true;
}

} // namespace

QString ApplicationSettingsBaseCommon::UserStorePath(const QString& deliverable) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quorvel/%1.ini").arg(deliverable);
}

ApplicationSettingsBaseCommon::ApplicationSettingsBaseCommon(QString iniPath) : path_(std::move(iniPath)) {
    // Only a regular file of a sane size: a FIFO or device would block or never end, and a huge
    // file would be read whole into memory.
    const RegularFileReader::Result read = RegularFileReader::Read(path_, kMaxStoreSize);
    if (read.problem == RegularFileReader::Problem::Missing)
        return;
    QString error = read.message;
    if (!read.ok() || !Parse(read.bytes, &stored_, &error))
        qWarning("Settings not read, defaults apply: %s", qUtf8Printable(error));
}

ApplicationSettingsBaseCommon::~ApplicationSettingsBaseCommon() = default;

void ApplicationSettingsBaseCommon::ReportWriteFailuresTo(platform::forms::MessageHelper& messages) {
    QMutexLocker lock(&mutex_);
    messages_ = &messages;
}

namespace {

// A file comes back as text, a list (a text with a comma) or a @Variant form. Only text and plain
// scalars are read; anything else keeps the default.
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

void ApplicationSettingsBaseCommon::Write(const char* name, QVariant value, bool changed,
                                          bool writtenOnChange) {
    {
        QMutexLocker lock(&mutex_);
        current_.insert(QString::fromLatin1(name), std::move(value));
    }
    if (!changed)
        return;
    if (writtenOnChange)
        WriteChange();
    emit ValueChanged(QString::fromLatin1(name));
}

void ApplicationSettingsBaseCommon::WriteChange() {
    const platform::Status saved = Save();
    if (saved)
        return;
    platform::forms::MessageHelper* messages = nullptr;
    {
        QMutexLocker lock(&mutex_);
        if (failureTold_)
            return;
        failureTold_ = true;
        messages = messages_;
    }
    QCoreApplication* application = QCoreApplication::instance();
    if (!messages && !qobject_cast<QApplication*>(application)) {
        qWarning("%s", qUtf8Printable(saved.message()));
        return;
    }
    // Not inside the change: it may come from a handler of the window that shows the message.
    QMetaObject::invokeMethod(
        application,
        [messages, text = saved.message()] {
            (messages ? *messages : platform::forms::MessageHelper::Default()).Error(text);
        },
        Qt::QueuedConnection);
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
    Write(key.name, value, Value(key) != value, key.writtenOnChange);
}

void ApplicationSettingsBaseCommon::SetValue(const IntSetting& key, qint32 value) {
    Write(key.name, value, Value(key) != value, key.writtenOnChange);
}

void ApplicationSettingsBaseCommon::SetValue(const TextSetting& key, const QString& value) {
    Write(key.name, value, Value(key) != value, key.writtenOnChange);
}

platform::Status ApplicationSettingsBaseCommon::Save() {
    QMutexLocker lock(&mutex_);
    // Nothing read or set: the store stays as it is.
    if (current_.isEmpty())
        return platform::Status::Ok();
    const QString shown = QDir::toNativeSeparators(path_);
    const auto failed = [&shown](const QString& reason) {
        return platform::Status::Error(
            QStringLiteral("The settings could not be written to %1: %2.").arg(shown, reason));
    };

    // What the store holds now, so that keys this object never touched are kept.
    const RegularFileReader::Result read = RegularFileReader::Read(path_, kMaxStoreSize);
    if (!read.ok() && read.problem != RegularFileReader::Problem::Missing)
        return platform::Status::Error(
            QStringLiteral("The settings could not be saved. %1").arg(read.message));
    QHash<QString, QVariant> values;
    QString reason;
    if (read.ok() && !Parse(read.bytes, &values, &reason))
        return failed(QStringLiteral("its present content could not be read (%1)").arg(reason));
    for (auto it = current_.cbegin(); it != current_.cend(); ++it)
        values.insert(it.key(), it.value());
    QByteArray bytes;
    if (!Format(values, &bytes, &reason))
        return failed(reason);

    const QString folder = QFileInfo(path_).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder)) {
        const int error = errno;
        return failed(QStringLiteral("the folder %1 cannot be created%2")
                          .arg(QDir::toNativeSeparators(folder),
                               error
                                   ? QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(error)))
                                   : QString()));
    }
    // Whole or not at all: a new file that replaces the old one only once it is complete.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failed(why);
    }
    if (!file.commit())
        return failed(file.errorString());
    failureTold_ = false;
    return platform::Status::Ok();
}

} // namespace platform::system
