#include "capture/native/Win32.h"

#include "platform/x11/NativeWindows.h"

#include <QCursor>
#include <QPointer>
#include <QWidget>

namespace capture {

namespace {
using platform::x11::NativeWindows;

Win32::RECT ToRect(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The one widget that holds the pointer grab.
QPointer<QWidget>& CaptureHolder() {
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

bool Win32::SetCapture(QWidget* widget, const QCursor& cursor) {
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
