#include "capture/finder/WindowHighlighter.h"

#include "capture/finder/WindowMark.h"
#include "platform/x11/ScreenCapture.h"

#include <QPainter>
#include <QPointer>

namespace capture {

Win32::HWND WindowHighlighter::lastHighlightedWindow = 0;

namespace {

struct Mark {
    QPointer<WindowMark> window;
    Win32::HWND over = 0;
};

Mark& CurrentMark() {
    static Mark mark;
    return mark;
}

void RemoveMark() {
    Mark& mark = CurrentMark();
    delete mark.window.data();
    mark = Mark{};
}

} // namespace

QRegion WindowHighlighter::FrameRegion(QSize size) {
    // A 3-pixel pen centred on the outline (0, 0, w - 3, h - 3) covers one pixel on either side
    // of each line: columns 0 to 1 and w - 4 to w - 2 (the left and top lines' outer pixels lie
    // off the window, and the last column and row stay clear).
    const QRect window(QPoint(0, 0), size);
    const QRegion outer(QRect(-1, -1, size.width(), size.height()));
    const QRegion inner(QRect(2, 2, size.width() - 6, size.height() - 6));
    return (outer - inner) & window;
}

QImage WindowHighlighter::Tint(QImage screen) {
    if (screen.isNull())
        return screen;
    screen = screen.convertToFormat(QImage::Format_RGB32);
    QPainter g(&screen);
    g.fillRect(screen.rect(), QColor::fromRgba(kTintColor));
    return screen;
}

void WindowHighlighter::Highlight(Win32::HWND hWnd) {
    Mark& mark = CurrentMark();
    if (hWnd == lastHighlightedWindow && mark.window && mark.over == hWnd)
        return; // its mark shows already
    lastHighlightedWindow = hWnd;
    RemoveMark();
    Win32::RECT r;
    if (!hWnd || !Win32::GetWindowRect(hWnd, r) || r.Width() <= 0 || r.Height() <= 0)
        return;
    const QRect windowRect(r.left, r.top, r.Width(), r.Height());

    std::unique_ptr<WindowMark> window;
    if (Win32::GetParent(hWnd)) {
        QImage red(windowRect.size(), QImage::Format_RGB32);
        red.fill(kFrameColor);
        window = std::make_unique<WindowMark>(windowRect, red, FrameRegion(windowRect.size()));
    } else {
        // The inside of the window: its top-left in the window's coordinates is minus where the
        // window's top-left corner lies in inside coordinates.
        QPoint corner(r.left, r.top);
        Win32::RECT client;
        if (!Win32::ScreenToClient(hWnd, corner) || !Win32::GetClientRect(hWnd, client))
            return;
        const QRect inside =
            QRect(-corner.x(), -corner.y(), client.Width(), client.Height()).translated(windowRect.topLeft());
        if (inside.isEmpty())
            return;
        // Without a compositor a window of ours cannot be translucent: the green is laid over
        // what the screen shows there now.
        const QImage tinted = Tint(platform::x11::ScreenCapture::CaptureRectangle(inside));
        window = std::make_unique<WindowMark>(inside, tinted, QRegion(0, 0, inside.width(), inside.height()));
    }
    window->show();
    mark.window = window.release();
    mark.over = hWnd;
}

void WindowHighlighter::Refresh(Win32::HWND hWnd) {
    if (hWnd == 0 || CurrentMark().over == hWnd)
        RemoveMark();
}

void WindowHighlighter::RefreshAll() {
    Refresh(0);
}

Win32::HWND WindowHighlighter::LastHighlightedWindow() {
    return lastHighlightedWindow;
}

bool WindowHighlighter::IsMarkShown() {
    return CurrentMark().window != nullptr;
}

QRect WindowHighlighter::MarkRectangle() {
    const Mark& mark = CurrentMark();
    return mark.window ? mark.window->geometry() : QRect();
}

} // namespace capture
