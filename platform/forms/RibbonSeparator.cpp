/*
 * Draws a dark line with a light one beside it, along the orientation that also decides the size
 * hint.
 */
#include "platform/forms/RibbonSeparator.h"

#include "platform/forms/RibbonThemeManager.h"

#include <QPainter>

namespace platform::forms {

RibbonSeparator::RibbonSeparator(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation) {}

void RibbonSeparator::SetOrientation(Qt::Orientation orientation) {
    orientation_ = orientation;
    updateGeometry();
    update();
}

QSize RibbonSeparator::sizeHint() const {
    // RibbonPanel uses just the width of the vertical hint and stretches the separator over all
    // three rows.
    return orientation_ == Qt::Vertical ? QSize(5, 22) : QSize(22, 5);
}

void RibbonSeparator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const RibbonBorderSet& borders = RibbonThemeManager::ColorTable().BorderSet;
    if (orientation_ == Qt::Vertical) {
        const int x = width() / 2;
        p.fillRect(x, 2, 1, height() - 4, borders.Border);
        p.fillRect(x + 1, 2, 1, height() - 4, borders.InnerBorder);
    } else {
        const int y = height() / 2;
        // Starts clear of RibbonDropDown's image column and stops 2 pixels short of the right
        // edge.
        p.fillRect(24, y, width() - 26, 1, borders.Border);
        p.fillRect(24, y + 1, width() - 26, 1, borders.InnerBorder);
    }
}

} // namespace platform::forms
