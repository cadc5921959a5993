#pragma once

#include <QString>

namespace capture {

// The fixed font families of the capture core. DejaVu is what the project installs, so text
// measures the same on every machine that runs the tests.
class FontFamilies {
public:
    // Hint balloons (9 pt).
    static QString Balloon() { return QStringLiteral("DejaVu Sans"); }
    // The screen ruler and the loupe's coordinate caption.
    static QString Ruler() { return QStringLiteral("DejaVu Sans"); }
    // The selection's size label and the protractor's angle label.
    static QString Label() { return QStringLiteral("DejaVu Sans"); }
    // Tool strips and their menus (9 pt).
    static QString Skin() { return QStringLiteral("DejaVu Sans"); }
};

} // namespace capture
