#pragma once

#include <QFont>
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

    // The family at the size the points have at 96 DPI, fixed in pixels. The overlays and the
    // editor's strips are laid out in screen pixels: a font in points would grow with the
    // desktop's font DPI (Xft.dpi) and spill out of its box.
    static QFont ScreenFont(const QString& family, qreal points, bool bold = false) {
        QFont font(family);
        font.setPixelSize(qRound(points * 96 / 72));
        font.setBold(bold);
        return font;
    }
};

} // namespace capture
