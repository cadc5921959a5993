/*
 * Paints a dialog's header band from stored title, description and image. The setters only store a
 * value and ask for a repaint; paintEvent works out the whole layout each time. The image is
 * handled first, since its box decides how far right the text may run.
 */
#include "platform/forms/DialogHeader.h"

#include "platform/forms/RibbonThemeManager.h"

#include <QPainter>

namespace platform::forms {

namespace {
constexpr int kImage = 64;
}

DialogHeader::DialogHeader(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
}

void DialogHeader::SetTitle(const QString& title) {
    title_ = title;
    update();
}

void DialogHeader::SetDescription(const QString& description) {
    description_ = description;
    update();
}

void DialogHeader::SetImage(const QPixmap& image) {
    image_ = image;
    update();
}

QSize DialogHeader::sizeHint() const {
    return {300, kHeight};
}

void DialogHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const RibbonColorTable& t = RibbonThemeManager::ColorTable();
    p.fillRect(rect(), t.HeaderBackground);
    p.setPen(t.BorderSet.Border);
    p.drawLine(0, height() - 1, width(), height() - 1);
    // Without an image the text runs to 12 short of the right edge; with one it stops 8 before the
    // image box.
    int textRight = width() - 12;
    if (!image_.isNull()) {
        const QRect box(width() - kImage - 8, (height() - kImage) / 2, kImage, kImage);
        // The size is taken in device independent units, so a 128 pixel image with a pixel ratio
        // of 2 counts as 64. A smaller image keeps its size and is centred in the box; each side
        // is capped at 64.
        QRect target(QPoint(0, 0), image_.deviceIndependentSize().toSize().boundedTo(box.size()));
        target.moveCenter(box.center());
        p.drawPixmap(target, image_);
        textRight = box.left() - 8;
    }
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(font().pointSizeF() + 1);
    p.setFont(bold);
    p.setPen(t.Text);
    const int titleHeight = QFontMetrics(bold).height();
    p.drawText(QRect(12, 10, textRight - 12, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title_);
    p.setFont(font());
    // The title height cancels out in the sum, so the description's area ends 4 above the bottom
    // whatever the font: 12 + 70 - 16 = 66.
    p.drawText(QRect(24, 12 + titleHeight, textRight - 24, height() - 16 - titleHeight),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, description_);
}

} // namespace platform::forms
