/*
 * Gives the stored settings typed getters and setters. A descriptor ties a key to its default, and
 * the accessors hand it to the inherited Value and SetValue. Location and Size travel as "x, y"
 * text through PairText and ParsePair, and Zoom as C-format text, so a file written under one
 * locale reads the same under another. Texts that do not parse come back as a default, not as an
 * error.
 */
#include "magnifier/Settings.h"

#include <QLocale>

namespace magnifier {

namespace {

using platform::system::BoolSetting;
using platform::system::IntSetting;
using platform::system::TextSetting;

constexpr TextSetting kColorMode{"ColorMode", ""};
constexpr BoolSetting kDetached{"Detached", false};
constexpr TextSetting kLocation{"Location", "0, 0"};
constexpr IntSetting kRefreshDelay{"RefreshDelay", 100};
constexpr TextSetting kSize{"Size", "500, 500"};
constexpr TextSetting kZoom{"Zoom", "2"};
constexpr BoolSetting kLockedCursor{"LockedCursor", false};
constexpr TextSetting kSizeMode{"SizeMode", "Default"};
constexpr BoolSetting kHKCtrl{"HKCtrl", false};
constexpr BoolSetting kHKAlt{"HKAlt", false};
constexpr BoolSetting kHKShift{"HKShift", false};
constexpr BoolSetting kHKWin{"HKWin", false};
constexpr TextSetting kHKKey{"HKKey", "None"};
constexpr IntSetting kOpacity{"Opacity", 1};

// Points and sizes are stored as "x, y"; a text that is not two whole numbers reads as the default.
bool ParsePair(const QString& text, int* a, int* b) {
    // Exactly two parts are needed: "500, 500" passes, "1,2,3" and "500" do not. The outputs are
    // written only after both parts parsed, so a failure leaves the caller's values untouched.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 2)
        return false;
    bool okA = false, okB = false;
    const int first = parts[0].trimmed().toInt(&okA);
    const int second = parts[1].trimmed().toInt(&okB);
    if (!okA || !okB)
        return false;
    *a = first;
    *b = second;
    return true;
}

// The fallback must itself be a valid pair; if it were not, the result would be 0, 0.
QPoint Pair(const QString& text, const char* fallback) {
    int a = 0, b = 0;
    if (!ParsePair(text, &a, &b))
        ParsePair(QString::fromLatin1(fallback), &a, &b);
    return QPoint(a, b);
}

QString PairText(int a, int b) {
    return QStringLiteral("%1, %2").arg(a).arg(b);
}

} // namespace

Settings& Settings::Default() {
    // The static pointer is set once, on the first call. The object behind it has no destructor
    // run at exit, so code that runs late can still use it.
    static Settings* const settings = new Settings();
    return *settings;
}

Settings::Settings(const QString& iniPath) : ApplicationSettingsBase(iniPath) {}

QStringList Settings::KeyNames() {
    QStringList names;
    // A new setting must be added here by hand, at the place that matches its declaration above.
    for (const char* name : {kColorMode.name, kDetached.name, kLocation.name, kRefreshDelay.name, kSize.name,
                             kZoom.name, kLockedCursor.name, kSizeMode.name, kHKCtrl.name, kHKAlt.name,
                             kHKShift.name, kHKWin.name, kHKKey.name, kOpacity.name})
        names.append(QString::fromLatin1(name));
    return names;
}

QString Settings::ColorMode() const {
    return Value(kColorMode);
}
void Settings::SetColorMode(const QString& value) {
    SetValue(kColorMode, value);
}
bool Settings::Detached() const {
    return Value(kDetached);
}
void Settings::SetDetached(bool value) {
    SetValue(kDetached, value);
}
QPoint Settings::Location() const {
    // Negative coordinates are kept: "-1920, 0" can be a place on a monitor left of the origin.
    return Pair(Value(kLocation), kLocation.defaultValue);
}
void Settings::SetLocation(QPoint value) {
    SetValue(kLocation, PairText(value.x(), value.y()));
}
qint32 Settings::RefreshDelay() const {
    return Value(kRefreshDelay);
}
void Settings::SetRefreshDelay(qint32 value) {
    SetValue(kRefreshDelay, value);
}
QSize Settings::Size() const {
    // No window is empty, and none is larger than X coordinates reach.
    constexpr int kLargest = 32767;
    QPoint p = Pair(Value(kSize), kSize.defaultValue);
    // One bad side discards both: "40000, 300" gives 500 by 500, not 32767 by 300.
    if (p.x() < 1 || p.y() < 1 || p.x() > kLargest || p.y() > kLargest)
        p = Pair(QString::fromLatin1(kSize.defaultValue), kSize.defaultValue);
    return QSize(p.x(), p.y());
}
void Settings::SetSize(QSize value) {
    SetValue(kSize, PairText(value.width(), value.height()));
}
float Settings::Zoom() const {
    // Stored in the C number format, whatever the user's.
    bool ok = false;
    // Only the format is checked, not the range: "2.5" gives 2.5, "2,5" falls back to 2, and "500"
    // comes back as 500.
    const float value = QLocale::c().toFloat(Value(kZoom).trimmed(), &ok);
    return ok ? value : QLocale::c().toFloat(QString::fromLatin1(kZoom.defaultValue));
}
void Settings::SetZoom(float value) {
    // toString keeps six significant digits by default, so 1.2345678 is stored as 1.23457.
    SetValue(kZoom, QLocale::c().toString(value));
}
bool Settings::LockedCursor() const {
    return Value(kLockedCursor);
}
void Settings::SetLockedCursor(bool value) {
    SetValue(kLockedCursor, value);
}
QString Settings::SizeMode() const {
    return Value(kSizeMode);
}
void Settings::SetSizeMode(const QString& value) {
    SetValue(kSizeMode, value);
}
bool Settings::HKCtrl() const {
    return Value(kHKCtrl);
}
bool Settings::HKAlt() const {
    return Value(kHKAlt);
}
bool Settings::HKShift() const {
    return Value(kHKShift);
}
bool Settings::HKWin() const {
    return Value(kHKWin);
}
platform::forms::Keys Settings::HKKey() const {
    bool ok = false;
    // The key is stored as a number. The default text "None" does not parse as one and so ends at
    // keys::None.
    const uint value = Value(kHKKey).trimmed().toUInt(&ok);
    return ok ? platform::forms::Keys(value) : platform::forms::keys::None;
}
qint32 Settings::Opacity() const {
    // No range check is made here, in contrast to Size.
    return Value(kOpacity);
}
void Settings::SetOpacity(qint32 value) {
    SetValue(kOpacity, value);
}

} // namespace magnifier
