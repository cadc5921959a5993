/*
 * Passes window queries on to NativeWindows; those that fill an argument return whether they
 * succeeded and leave it untouched on failure. The path helpers work on text alone. The pointer
 * grab is the only state kept: SetCapture records the holder that ReleaseCapture later frees.
 */
#include "capture/native/Win32.h"

#include "platform/x11/NativeWindows.h"

#include <QCursor>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace capture {

namespace {
using platform::x11::NativeWindows;

Win32::RECT ToRect(const QRect& r) {
    // QRect::right() is inclusive, so the exclusive edge is computed: left 10 and width 5 give 15,
    // not 14.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The one widget that holds the pointer grab.
QPointer<QWidget>& CaptureHolder() {
    // The QPointer turns null when the widget is destroyed, so a later release never touches a
    // dead one.
    static QPointer<QWidget> holder;
    return holder;
}
} // namespace

Win32::HWND Win32::WindowFromPoint(QPoint point) {
    return NativeWindows::WindowFromPoint(point, true);
}

QString Win32::GetWindowText(HWND hWnd, int capacity) {
    return NativeWindows::WindowText(hWnd, capacity - 1);
}

bool Win32::GetWindowRect(HWND hWnd, RECT& rect) {
    const std::optional<QRect> r = NativeWindows::WindowRect(hWnd);
    if (r)
        rect = ToRect(*r);
    return r.has_value();
}

bool Win32::GetClientRect(HWND hWnd, RECT& rect) {
    const std::optional<QRect> r = NativeWindows::ClientRect(hWnd);
    if (r)
        rect = ToRect(*r);
    return r.has_value();
}

bool Win32::ScreenToClient(HWND hWnd, QPoint& point) {
    const std::optional<QPoint> p = NativeWindows::ScreenToClient(hWnd, point);
    if (p)
        point = *p;
    return p.has_value();
}

Win32::HWND Win32::GetParent(HWND hWnd) {
    return NativeWindows::Parent(hWnd);
}

Win32::HWND Win32::GetForegroundWindow() {
    return NativeWindows::ForegroundWindow();
}

bool Win32::IsWindowVisible(HWND hWnd) {
    return NativeWindows::IsViewable(hWnd);
}

QString Win32::GetPathArgs(const QString& commandLine) {
    bool quoted = false;
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine[i];
        if (c == u'"')
            quoted = !quoted;
        else if (c == u' ' && !quoted)
            return commandLine.mid(i + 1);
    }
    return {};
}

QString Win32::CompactPath(const QString& path, unsigned maxLength) {
    // The buffer holds maxLength characters with its terminating one.
    const qsizetype room = maxLength > 0 ? qsizetype(std::min<unsigned>(maxLength - 1, 1u << 20)) : 0;
    if (path.size() <= room)
        return path;
    const QString dots = QStringLiteral("...");
    if (room < dots.size())
        return {};
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString last = slash >= 0 ? path.mid(slash) : path; // with its slash
    if (dots.size() + last.size() > room) {
        // Not even the last component fits beside the dots: it is cut instead.
        const QString name = slash >= 0 ? path.mid(slash + 1) : path;
        return name.left(room - dots.size()) + dots;
    }
    // With maxLength 20 there is room for 19: "/home/user/pictures/a.png" keeps 19 - 3 - 6 = 10
    // characters and becomes "/home/user.../a.png".
    return path.left(room - dots.size() - last.size()) + dots + last;
}

bool Win32::SetCapture(QWidget* widget, const QCursor& cursor) {
    // The old holder is released first, even when no new widget is given.
    ReleaseCapture();
    if (!widget)
        return false;
    widget->grabMouse(cursor);
    CaptureHolder() = widget;
    return true;
}

void Win32::ReleaseCapture() {
    if (QWidget* holder = CaptureHolder().data())
        holder->releaseMouse();
    CaptureHolder() = nullptr;
}

} // namespace capture
