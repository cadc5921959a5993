/*
 * Replaces QPushButton's drawing with a rounded shape in the scheme's colours, while clicks and
 * keys stay with the base class. Each paint derives the look from the button's current state, and
 * the accent colour, if set, takes the place of the hover colours.
 */
#include "platform/forms/RibbonStyledButton.h"

#include "platform/forms/RibbonThemeManager.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace platform::forms {

RibbonStyledButton::RibbonStyledButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // Makes Qt repaint when the mouse enters or leaves; without it the hover look could lag
    // behind.
    setAttribute(Qt::WA_Hover);
}

// An invalid QColor brings the scheme's own hover colours back.
void RibbonStyledButton::SetAccentColor(const QColor& colour) {
    accent_ = colour;
    update();
}

void RibbonStyledButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const RibbonColorTable& t = RibbonThemeManager::ColorTable();
    const bool hot = isEnabled() && underMouse();
    // A checked button keeps the pressed look, which takes precedence over hover.
    const bool pressed = isDown() || isChecked();
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    if (pressed || hot) {
        const QColor base = accent_.isValid() ? accent_ : t.ButtonHoverBackground;
        p.fillPath(path, pressed ? base.darker(112) : base);
        p.setPen(accent_.isValid() ? accent_.darker(140) : t.ButtonHoverBorder);
    } else {
        QLinearGradient fill(0, 0, 0, height());
        fill.setColorAt(0, t.PanelBackgroundTop);
        fill.setColorAt(1, t.PanelBackgroundBottom);
        p.fillPath(path, fill);
        // Focus shows in the border only while the button is neither hovered nor pressed.
        p.setPen(hasFocus() ? t.ButtonHoverBorder : t.BorderSet.Border);
    }
    p.drawPath(path);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(isEnabled() ? t.Text : palette().color(QPalette::Disabled, QPalette::ButtonText));
    QRect content = rect().adjusted(4, 0, -4, 0);
    if (!icon().isNull()) {
        const QSize size = iconSize();
        const QPixmap image = icon().pixmap(size, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        p.drawPixmap(content.left(), (height() - size.height()) / 2, image);
        // The text is centred in what the icon leaves: a 16-pixel icon moves the left edge from 4
        // to 24.
        content.setLeft(content.left() + size.width() + 4);
    }
    p.drawText(content, Qt::AlignCenter, text());
}

} // namespace platform::forms
