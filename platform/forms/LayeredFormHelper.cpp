#include "platform/forms/LayeredFormHelper.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace platform::forms {

namespace {

Qt::CursorShape CursorFor(Qt::Edges edges) {
    const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical)
        return (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
                   ? Qt::SizeFDiagCursor
                   : Qt::SizeBDiagCursor;
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return Qt::SizeAllCursor;
}

} // namespace

LayeredFormHelper::LayeredFormHelper(QWidget* form) : QObject(form), form(form) {
    // Hover feedback needs moves without a button held.
    form->setMouseTracking(true);
    form->installEventFilter(this);
}

Qt::Edges LayeredFormHelper::EdgesAt(const QPoint& point) const {
    Qt::Edges edges;
    const QPointF p = QPointF(point) + QPointF(0.5, 0.5); // the pixel's centre
    if (p.x() < padding.left())
        edges |= Qt::LeftEdge;
    else if (p.x() > form->width() - padding.right())
        edges |= Qt::RightEdge;
    if (p.y() < padding.top())
        edges |= Qt::TopEdge;
    else if (p.y() > form->height() - padding.bottom())
        edges |= Qt::BottomEdge;
    return edges;
}

bool LayeredFormHelper::eventFilter(QObject* watched, QEvent* event) {
    if (watched != form)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        OnPress(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        OnMove(static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            dragging = false;
        break;
    case QEvent::Leave:
        if (!dragging)
            form->unsetCursor();
        break;
    default:
        break;
    }
    return false;
}

void LayeredFormHelper::OnPress(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const Qt::Edges edges = EdgesAt(event->position().toPoint());
    if (QWindow* window = form->windowHandle()) {
        const bool byManager = edges ? window->startSystemResize(edges) : window->startSystemMove();
        if (byManager)
            return;
    }
    dragging = true;
    dragEdges = edges;
    dragStart = event->globalPosition().toPoint();
    startGeometry = form->geometry();
}

void LayeredFormHelper::OnMove(QMouseEvent* event) {
    if (!dragging) {
        if (event->buttons() == Qt::NoButton)
            form->setCursor(CursorFor(EdgesAt(event->position().toPoint())));
        return;
    }
    if (!(event->buttons() & Qt::LeftButton)) {
        // The release went elsewhere (a grab ended); do not keep following the pointer.
        dragging = false;
        return;
    }
    form->setGeometry(DraggedGeometry(event->globalPosition().toPoint()));
}

QRect LayeredFormHelper::DraggedGeometry(const QPoint& globalPos) const {
    const QPoint delta = globalPos - dragStart;
    if (!dragEdges)
        return startGeometry.translated(delta);
    const int minWidth = std::max(1, form->minimumWidth());
    const int minHeight = std::max(1, form->minimumHeight());
    QRect r = startGeometry;
    // The opposite edge stays where it is, also when the minimum stops the drag.
    if (dragEdges & Qt::LeftEdge)
        r.setLeft(std::min(r.left() + delta.x(), r.right() + 1 - minWidth));
    if (dragEdges & Qt::RightEdge)
        r.setRight(std::max(r.right() + delta.x(), r.left() + minWidth - 1));
    if (dragEdges & Qt::TopEdge)
        r.setTop(std::min(r.top() + delta.y(), r.bottom() + 1 - minHeight));
    if (dragEdges & Qt::BottomEdge)
        r.setBottom(std::max(r.bottom() + delta.y(), r.top() + minHeight - 1));
    return r;
}

} // namespace platform::forms
