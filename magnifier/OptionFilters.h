#pragma once

#include <QLocale>
#include <QString>
#include <optional>

namespace magnifier {

// What the three text boxes of the magnifier's menu make of what the user typed.
class OptionFilters {
public:
    struct Outcome {
        QString text;                // what the box must show
        bool selectAll = false;      // the text was replaced: select it, so typing overwrites it
        std::optional<double> value; // what takes effect; none when nothing does
    };

    static constexpr double MinZoom = 1;
    static constexpr double MaxZoom = 100;
    static constexpr int MaxRefreshDelay = 10000;
    static constexpr int MaxOpacity = 100;
    // The text the refresh and opacity boxes start with and fall back to (a whole number within
    // either box's range), and the cap text of the refresh box.
    static QString NumberResetText() { return QStringLiteral("100"); }
    static QString RefreshCapText() { return QString::number(MaxRefreshDelay); }
    static QString ZoomInitialText() { return QStringLiteral("2"); }

    // Keeps digits and the locale's decimal point; the zoom, held within 1..100.
    static Outcome Zoom(const QString& text, const QLocale& locale = QLocale());
    // Keeps digits; the interval in milliseconds, 1..10000. 0 takes no effect: a timer that
    // fires continuously would only load the machine.
    static Outcome RefreshDelay(const QString& text);
    // Keeps digits; the window's opacity as a fraction, 0..1.
    static Outcome Opacity(const QString& text);

    // The zoom box's text as a number in the locale's format; 1 when it reads as none.
    static float ZoomValue(const QString& text, const QLocale& locale = QLocale());
};

} // namespace magnifier
