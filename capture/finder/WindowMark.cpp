/*
 * Shows a ready-made picture as a window: the constructor fixes its place and outline, and every
 * paint copies the stored pixels.
 */
#include "capture/finder/WindowMark.h"

#include <QPainter>

namespace capture {

WindowMark::WindowMark(const QRect& screenRect, QImage pixels, const QRegion& shape)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint |
                           Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::WindowTransparentForInput),
      pixels(std::move(pixels)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(screenRect);
    // A full rectangle needs no mask; a frame does, or its inside would be covered too.
    if (shape != QRegion(rect()))
        setMask(shape);
}

void WindowMark::paintEvent(QPaintEvent* /*event*/) {
    QPainter g(this);
    g.setCompositionMode(QPainter::CompositionMode_Source);
    g.drawImage(0, 0, pixels);
}

} // namespace capture
