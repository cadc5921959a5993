/*
 * Holds the state a strip item shows and announces changes through the Changed signal. The checked
 * and enabled setters stay silent when the value is the same, while the other setters here emit on
 * every call, repeated values included.
 */
#include "capture/toolbar/ToolStripItem.h"

#include <QMenu>
#include <QWidget>

namespace capture {

ToolStripItem::ToolStripItem(ItemKind kind, const QString& name, QObject* parent)
    : QObject(parent), kind(kind) {
    setObjectName(name);
}

void ToolStripItem::SetText(const QString& value) {
    text = value;
    emit Changed();
}

void ToolStripItem::SetImage(const QImage& value, std::optional<QColor> transparentColor) {
    // The loop below reads pixels as QRgb, so they must be 32-bit and not premultiplied, whatever
    // format came in.
    image = value.convertToFormat(QImage::Format_ARGB32);
    if (transparentColor) {
        // rgb() gives alpha 255, so only opaque pixels match: with key (255, 0, 255), a pixel of
        // that colour with alpha 254 stays.
        const QRgb key = transparentColor->rgb();
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (line[x] == key)
                    line[x] = qRgba(0, 0, 0, 0);
        }
    }
    emit Changed();
}

void ToolStripItem::SetSize(QSize value) {
    size = value;
    emit Changed();
}

void ToolStripItem::SetChecked(bool value) {
    if (checked == value)
        return;
    checked = value;
    emit Changed();
}

void ToolStripItem::SetEnabled(bool value) {
    if (enabled == value)
        return;
    enabled = value;
    if (control)
        control->setEnabled(value);
    emit Changed();
}

void ToolStripItem::ApplySetup(const ItemSetup& setup) {
    // Replaced rather than added to, so installing a second renderer does not grow items twice.
    marginGrowth = setup.marginGrowth;
    // A setup without padding keeps the padding an earlier one set.
    if (setup.padding)
        padding = *setup.padding;
    widthGrowth = setup.widthGrowth;
    heightGrowth = setup.heightGrowth;
    emit Changed();
}

void ToolStripItem::PerformClick() {
    if (enabled)
        emit Clicked();
}

} // namespace capture
