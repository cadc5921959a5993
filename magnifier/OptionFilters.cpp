/*
 * Turns the raw text of the zoom, refresh and opacity boxes into the text to show and the value to
 * apply. A filter first drops the characters it does not accept, then resets an empty result,
 * replaces one that is out of range, or passes the rest through. Only replaced text sets
 * selectAll; merely dropping characters, as in "12a" to "12", leaves it false.
 */
#include "magnifier/OptionFilters.h"

#include <algorithm>
#include <limits>

namespace magnifier {

namespace {

QString Digits(const QString& text) {
    QString kept;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            kept.append(c);
    return kept;
}

// A digit string as a whole number; one too long for 64 bits reads as the largest, which every
// cap below catches.
qint64 WholeNumber(const QString& digits) {
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    return ok ? value : std::numeric_limits<qint64>::max();
}

} // namespace

OptionFilters::Outcome OptionFilters::Zoom(const QString& text, const QLocale& locale) {
    const QString point = locale.decimalPoint();
    QString kept;
    for (const QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || QString(c) == point)
            kept.append(c);
    if (kept.isEmpty() || kept == point)
        return {QStringLiteral("1"), true, 1.0};
    bool ok = false;
    double read = locale.toDouble(kept, &ok);
    if (!ok) // only digits and points are left: more than one point, or too many digits for a double
        read = kept.count(point) > 1 ? MinZoom : MaxZoom;
    // Both sides of the comparison below went through float, so they differ only when clamping
    // changed something: 250 becomes 100 and 0.5 becomes 1, while 2.5 keeps the typed text.
    const double zoom = std::clamp(double(float(read)), MinZoom, MaxZoom);
    if (!ok || zoom != double(float(read)))
        return {locale.toString(float(zoom)), true, zoom};
    return {kept, false, zoom};
}

OptionFilters::Outcome OptionFilters::RefreshDelay(const QString& text) {
    const QString kept = Digits(text);
    if (kept.isEmpty())
        return {NumberResetText(), true, NumberResetText().toDouble()};
    const qint64 number = WholeNumber(kept);
    if (number > MaxRefreshDelay)
        return {RefreshCapText(), true, double(MaxRefreshDelay)};
    // A lone 0 stays in the box without a value; "007" also stays as typed and yields 7.
    if (number < 1)
        return {kept, false, std::nullopt};
    return {kept, false, double(number)};
}

OptionFilters::Outcome OptionFilters::Opacity(const QString& text) {
    const QString kept = Digits(text);
    if (kept.isEmpty())
        return {NumberResetText(), true, 1.0};
    const qint64 number = WholeNumber(kept);
    // Too large a number goes to full opacity, not to the last good entry: 150 shows 100 and gives
    // 1.0, while 45 gives 0.45.
    if (number > MaxOpacity)
        return {NumberResetText(), true, 1.0};
    return {kept, false, double(number) / MaxOpacity};
}

// Does not clamp: "250" reads as 250, so the range holds only for text that Zoom has returned.
float OptionFilters::ZoomValue(const QString& text, const QLocale& locale) {
    bool ok = false;
    const float value = locale.toFloat(text, &ok);
    return ok ? value : float(MinZoom);
}

} // namespace magnifier
