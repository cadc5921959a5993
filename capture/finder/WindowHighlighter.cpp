#include "capture/finder/WindowHighlighter.h"

#include "capture/finder/WindowMark.h"
#include "platform/x11/ScreenCapture.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <deque>
#include <memory>

namespace capture {

Win32::HWND WindowHighlighter::lastHighlightedWindow = 0;

namespace {

// A mark as it showed: where, and the screen under it before it came. What it showed there
// follows from that (red, or the green over what lay under it), so a mark taken away keeps no
// second picture.
struct Shown {
    QRect rect;          // screen
    QRegion shape;       // screen: the part of rect the mark covered
    QImage under;        // rect's size
    bool tinted = false; // else the red frame
};

struct Mark {
    QPointer<WindowMark> window;
    Win32::HWND over = 0;
    Shown shown;
};

Mark& CurrentMark() {
    static Mark mark;
    return mark;
}

// Marks taken away lately, the newest last. A window without a background keeps a mark's pixels
// on the screen until it draws itself again, and it draws in its own time; older marks have
// mostly been drawn over by newer ones.
constexpr std::size_t kRemembered = 2;
std::deque<Shown>& RemovedMarks() {
    static std::deque<Shown> removed;
    return removed;
}

void RemoveMark() {
    Mark& mark = CurrentMark();
    if (mark.window) {
        std::deque<Shown>& removed = RemovedMarks();
        removed.push_back(std::move(mark.shown));
        if (removed.size() > kRemembered)
            removed.pop_front();
    }
    delete mark.window.data();
    mark = Mark{};
}

// What a mark showed over the part of its rect at bounds (screen).
QImage ShownPixels(const Shown& mark, const QRect& bounds) {
    const QImage under = mark.under.copy(bounds.translated(-mark.rect.topLeft()));
    if (mark.tinted)
        return WindowHighlighter::Tint(under);
    QImage red(bounds.size(), QImage::Format_RGB32);
    red.fill(WindowHighlighter::kFrameColor);
    return red;
}

// The screen in rect as the windows there show themselves, without our marks: where a mark
// taken away showed and the screen still shows exactly its pixels, the window under it has not
// drawn itself again yet, and what the screen showed there before the mark came stands in.
QImage CleanGrab(const QRect& rect) {
    QImage image = platform::x11::ScreenCapture::CaptureRectangle(rect).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const QImage grabbed = image;
    // Oldest first, so that a newer mark's picture of what lay under it wins.
    for (const Shown& mark : RemovedMarks()) {
        const QRegion overlap = mark.shape & QRegion(rect);
        if (overlap.isEmpty())
            continue;
        const QRect bounds = overlap.boundingRect();
        const QImage shown = ShownPixels(mark, bounds);
        for (const QRect& part : overlap) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                const auto* seen = reinterpret_cast<const QRgb*>(grabbed.constScanLine(y - rect.top()));
                auto* out = reinterpret_cast<QRgb*>(image.scanLine(y - rect.top()));
                const auto* was = reinterpret_cast<const QRgb*>(shown.constScanLine(y - bounds.top()));
                const auto* under =
                    reinterpret_cast<const QRgb*>(mark.under.constScanLine(y - mark.rect.top()));
                for (int x = part.left(); x <= part.right(); ++x)
                    if (((seen[x - rect.left()] ^ was[x - bounds.left()]) & 0xffffff) == 0)
                        out[x - rect.left()] = under[x - mark.rect.left()];
            }
        }
    }
    return image;
}

// Our own windows on the screen (the finder's dialog): a mark never covers them.
QRegion OwnWindows() {
    QRegion own;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !dynamic_cast<WindowMark*>(widget))
            own += widget->frameGeometry();
    return own;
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

    Shown shown;
    if (Win32::GetParent(hWnd)) {
        shown.rect = windowRect;
        shown.shape = FrameRegion(windowRect.size()).translated(windowRect.topLeft());
        shown.under = CleanGrab(windowRect);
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
        // the window as it shows itself.
        shown.rect = inside;
        shown.shape = QRegion(inside);
        shown.under = CleanGrab(inside);
        shown.tinted = true;
    }
    shown.shape -= OwnWindows();
    if (shown.shape.isEmpty() || shown.under.isNull())
        return;
    auto window = std::make_unique<WindowMark>(shown.rect, ShownPixels(shown, shown.rect),
                                               shown.shape.translated(-shown.rect.topLeft()));
    window->show();
    mark.window = window.release();
    mark.over = hWnd;
    mark.shown = std::move(shown);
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
