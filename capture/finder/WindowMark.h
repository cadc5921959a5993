#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>

namespace capture {

// A mark over another program's window, drawn by a window of our own: borderless, above
// everything, ignored by the window manager, taking no focus, and transparent for input so that
// the window under it is still the one found at the pointer. Nothing is painted into the other
// program's window; removing the mark lets that window show again as it is.
class WindowMark : public QWidget {
public:
    // pixels fill screenRect; only the part inside shape (in screenRect's coordinates) shows.
    WindowMark(const QRect& screenRect, QImage pixels, const QRegion& shape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage pixels;
};

} // namespace capture
