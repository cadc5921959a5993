#include "capture/overlay/OverlayElement.h"

#include "capture/overlay/ScreenOverlayForm.h"

#include <QCoreApplication>
#include <QThread>

namespace capture {

namespace {
void RepaintIfWindowExists(ScreenOverlayForm* owner, const QRect& area) {
    if (owner && owner->windowHandle())
        owner->RepaintArea(area);
}
} // namespace

void OverlayElement::SetVisible(bool value) {
    if (visible == value)
        return;
    visible = value;
    Invalidate();
    OnVisibleChanged();
}

void OverlayElement::SetBounds(const QRect& value) {
    if (bounds == value)
        return;
    const QRect old = InvalidateBounds();
    bounds = value;
    if (visible)
        InvalidateArea(old.united(InvalidateBounds()));
}

void OverlayElement::Invalidate() {
    InvalidateArea(InvalidateBounds());
}

void OverlayElement::InvalidateIfVisible() {
    if (visible)
        Invalidate();
}

void OverlayElement::InvalidateArea(const QRect& area) {
    const QRect grown = area.adjusted(-1, -1, 1, 1);
    QPointer<ScreenOverlayForm> owner = ownerForm;
    if (!owner)
        return;
    if (QThread::currentThread() == owner->thread()) {
        RepaintIfWindowExists(owner, grown);
        return;
    }
    // Never block a foreign thread on the window's thread: queue the request on the application
    // object, which outlives every window, and look at the owner again once it runs.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [owner, grown] { RepaintIfWindowExists(owner, grown); },
        Qt::QueuedConnection);
}

void OverlayElement::Paint(QPainter& g) {
    if (visible && !disposed)
        DrawElement(g);
}

void OverlayElement::DrawElement(QPainter&) {}

void OverlayElement::Dispose() {
    disposed = true;
}

} // namespace capture
