#include "capture/toolbar/ControlDragger.h"

#include "capture/toolbar/ToolStrip.h"

#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

namespace capture {

namespace {

// The items of a tool strip take the mouse for themselves: a press or a move over one belongs
// to the item, not to the strip, so a click with a little jitter does not move the toolbar.
bool OverItem(const QWidget* handle, QPoint at) {
    const auto* strip = qobject_cast<const ToolStrip*>(handle);
    return strip && strip->ItemAt(at);
}

} // namespace

ControlDragger::~ControlDragger() { Dispose(); }

void ControlDragger::Attach(QWidget* handle) { Attach(handle, handle, Direction::Any); }

void ControlDragger::Attach(QWidget* handle, Direction direction) {
    Attach(handle, handle, direction);
}

void ControlDragger::Attach(QWidget* handle, QWidget* moved, Direction direction) {
    // A second attach moves the dragger to the new handle rather than listening to two.
    Dispose();
    control = handle;
    target = moved;
    this->direction = direction;
    if (!handle)
        return;
    destroyedConnection = connect(handle, &QObject::destroyed, this, [this] {
        // The handle is going; its filter list goes with it.
        isDragging = false;
        this->control = nullptr;
        this->target = nullptr;
    });
    handle->installEventFilter(this);
    // Moves with no button held reach a widget only while it tracks the mouse; they end a drag
    // whose release was lost.
    handleWasTracking = handle->hasMouseTracking();
    handle->setMouseTracking(true);
}

void ControlDragger::Dispose() {
    disconnect(destroyedConnection);
    if (control) {
        if (isDragging && QWidget::mouseGrabber() == control)
            control->releaseMouse();
        control->removeEventFilter(this);
        control->setMouseTracking(handleWasTracking);
    }
    isDragging = false;
    control = nullptr;
    target = nullptr;
}

bool ControlDragger::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            OnMouseDown(static_cast<const QMouseEvent&>(*event));
            break;
        case QEvent::MouseButtonRelease:
            OnMouseUp();
            break;
        case QEvent::MouseMove:
            OnMouseMove(static_cast<const QMouseEvent&>(*event));
            break;
        default:
            break;
        }
    }
    // The handle keeps its own handling of every event (a strip still clicks its items).
    return false;
}

void ControlDragger::OnMouseDown(const QMouseEvent& e) {
    if (OverItem(control, e.position().toPoint()))
        return;
    isDragging = true;
    mouseDownOffset = e.position().toPoint();
    control->grabMouse();
}

void ControlDragger::OnMouseMove(const QMouseEvent& e) {
    const QPoint at = e.position().toPoint();
    if (!isDragging) {
        // The press may have gone to something that did not reach the handle (an item);
        // moving with the left button alone still drags.
        if (e.buttons() == Qt::LeftButton && !OverItem(control, at))
            BeginDrag(at);
        return;
    }
    if (e.buttons() == Qt::NoButton) {
        EndDrag();
        return;
    }
    if (target) {
        QPoint pos = target->pos();
        if (direction != Direction::Vertical)
            pos.setX(std::max(0, pos.x() + at.x() - mouseDownOffset.x()));
        if (direction != Direction::Horizontal)
            pos.setY(std::max(0, pos.y() + at.y() - mouseDownOffset.y()));
        target->move(pos);
    }
    if (control)
        control->setCursor(Qt::SizeAllCursor);
}

void ControlDragger::OnMouseUp() { EndDrag(); }

void ControlDragger::BeginDrag(QPoint at) {
    isDragging = true;
    mouseDownOffset = at;
    control->setCursor(Qt::SizeAllCursor);
    control->grabMouse();
}

void ControlDragger::EndDrag() {
    isDragging = false;
    if (!control)
        return;
    control->setCursor(Qt::ArrowCursor);
    if (QWidget::mouseGrabber() == control)
        control->releaseMouse();
}

} // namespace capture
