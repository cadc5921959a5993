#include "magnifier/Settings.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace magnifier {

namespace {

// Keys in declared order with their defaults in text form.
struct Key {
    const char* name;
    const char* defaultText;
};
constexpr Key kKeys[] = {
    {"ColorMode", ""},    {"Detached", "False"}, {"Location", "0, 0"},      {"RefreshDelay", "100"},
    {"Size", "500, 500"}, {"Zoom", "2"},         {"LockedCursor", "False"}, {"SizeMode", "Default"},
    {"HKCtrl", "False"},  {"HKAlt", "False"},    {"HKShift", "False"},      {"HKWin", "False"},
    {"HKKey", "None"},    {"Opacity", "1"},
};

QString DefaultText(const char* name) {
    for (const Key& key : kKeys)
        if (qstrcmp(key.name, name) == 0)
            return QString::fromLatin1(key.defaultText);
    return {};
}

bool ParseBool(const QString& text, bool* ok) {
    const QString t = text.trimmed().toLower();
    *ok = t == QLatin1String("true") || t == QLatin1String("false");
    return t == QLatin1String("true");
}

// "x, y" as the store writes points and sizes.
bool ParsePair(const QString& text, int* a, int* b) {
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool okA = false, okB = false;
    *a = parts[0].trimmed().toInt(&okA);
    *b = parts[1].trimmed().toInt(&okB);
    return okA && okB;
}

QString PairText(int a, int b) {
    return QString::number(a) + QStringLiteral(", ") + QString::number(b);
}

} // namespace

struct Settings::Store {
    explicit Store(QSettings* s) : settings(s) {}
    mutable QMutex mutex;
    std::unique_ptr<QSettings> settings;

    // The stored text of a key, or its default when none is stored.
    QString Text(const char* name) const {
        QMutexLocker lock(&mutex);
        return settings->value(QLatin1String(name), DefaultText(name)).toString();
    }
    void SetText(const char* name, const QString& value) {
        QMutexLocker lock(&mutex);
        settings->setValue(QLatin1String(name), value);
    }
    bool Bool(const char* name) const {
        bool ok = false;
        const bool value = ParseBool(Text(name), &ok);
        return ok ? value : ParseBool(DefaultText(name), &ok);
    }
    int Int(const char* name) const {
        bool ok = false;
        const int value = Text(name).trimmed().toInt(&ok);
        return ok ? value : DefaultText(name).toInt();
    }
    QPoint Point(const char* name) const {
        int a = 0, b = 0;
        if (!ParsePair(Text(name), &a, &b))
            ParsePair(DefaultText(name), &a, &b);
        return QPoint(a, b);
    }
};

Settings& Settings::Default() {
    static Settings settings;
    return settings;
}

Settings::Settings()
    : store_(std::make_unique<Store>(new QSettings(QSettings::IniFormat, QSettings::UserScope,
                                                   QStringLiteral("quorvel"), QStringLiteral("magnifier")))) {
}

Settings::Settings(const QString& iniPath)
    : store_(std::make_unique<Store>(new QSettings(iniPath, QSettings::IniFormat))) {}

Settings::~Settings() = default;

QString Settings::ColorMode() const {
    return store_->Text("ColorMode");
}
void Settings::SetColorMode(const QString& value) {
    store_->SetText("ColorMode", value);
}
bool Settings::Detached() const {
    return store_->Bool("Detached");
}
void Settings::SetDetached(bool value) {
    store_->SetText("Detached", value ? QStringLiteral("True") : QStringLiteral("False"));
}
QPoint Settings::Location() const {
    return store_->Point("Location");
}
void Settings::SetLocation(QPoint value) {
    store_->SetText("Location", PairText(value.x(), value.y()));
}
int Settings::RefreshDelay() const {
    return store_->Int("RefreshDelay");
}
void Settings::SetRefreshDelay(int value) {
    store_->SetText("RefreshDelay", QString::number(value));
}
QSize Settings::Size() const {
    const QPoint p = store_->Point("Size");
    return QSize(p.x(), p.y());
}
void Settings::SetSize(QSize value) {
    store_->SetText("Size", PairText(value.width(), value.height()));
}
float Settings::Zoom() const {
    bool ok = false;
    const float value = store_->Text("Zoom").trimmed().toFloat(&ok);
    return ok ? value : DefaultText("Zoom").toFloat();
}
void Settings::SetZoom(float value) {
    store_->SetText("Zoom", QString::number(value));
}
bool Settings::LockedCursor() const {
    return store_->Bool("LockedCursor");
}
void Settings::SetLockedCursor(bool value) {
    store_->SetText("LockedCursor", value ? QStringLiteral("True") : QStringLiteral("False"));
}
QString Settings::SizeMode() const {
    return store_->Text("SizeMode");
}
void Settings::SetSizeMode(const QString& value) {
    store_->SetText("SizeMode", value);
}
bool Settings::HKCtrl() const {
    return store_->Bool("HKCtrl");
}
bool Settings::HKAlt() const {
    return store_->Bool("HKAlt");
}
bool Settings::HKShift() const {
    return store_->Bool("HKShift");
}
bool Settings::HKWin() const {
    return store_->Bool("HKWin");
}
platform::forms::Keys Settings::HKKey() const {
    bool ok = false;
    const uint value = store_->Text("HKKey").toUInt(&ok);
    return ok ? platform::forms::Keys(value) : platform::forms::keys::None;
}
int Settings::Opacity() const {
    return store_->Int("Opacity");
}
void Settings::SetOpacity(int value) {
    store_->SetText("Opacity", QString::number(value));
}

bool Settings::Save(QString* error) {
    QMutexLocker lock(&store_->mutex);
    store_->settings->sync();
    if (store_->settings->status() != QSettings::NoError) {
        if (error)
            *error = QStringLiteral("The magnifier's settings could not be written to %1.")
                         .arg(store_->settings->fileName());
        return false;
    }
    return true;
}

} // namespace magnifier
