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
    // Windows live on the application's thread. A foreign thread must not touch the owner at
    // all (it may be destroyed between a check and a use there), nor block on that thread: it
    // queues the request on the application object, which outlives every window, and the owner
    // is looked at once it runs.
    QPointer<ScreenOverlayForm> owner = ownerForm;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() == application->thread()) {
        RepaintIfWindowExists(owner, grown);
        return;
    }
    QMetaObject::invokeMethod(
        application, [owner, grown] { RepaintIfWindowExists(owner, grown); }, Qt::QueuedConnection);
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
