#include "platform/x11/OverlayStacking.h"

#include "platform/x11/WindowHelper.h"
#include "platform/x11/X11Connection.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <xcb/xcb.h>

namespace platform::x11 {

OverlayStacking::OverlayStacking(QWidget* overlay) : QObject(overlay), overlay_(overlay) {
    QCoreApplication::instance()->installEventFilter(this);
}

OverlayStacking::~OverlayStacking() {
    Stop();
}

void OverlayStacking::Stop() {
    if (!active_)
        return;
    active_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
}

bool OverlayStacking::IsDialogWindow(const QWidget& widget) const {
    if (&widget == overlay_ || !widget.isWindow() ||
        widget.windowFlags().testFlag(Qt::BypassWindowManagerHint))
        return false;
    // Popups (menus, combo box lists) and tooltips are override-redirect already.
    switch (widget.windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

bool OverlayStacking::IsTracked(const QWidget* widget) const {
    return std::any_of(dialogs_.begin(), dialogs_.end(),
                       [widget](const QPointer<QWidget>& d) { return d == widget; });
}

bool OverlayStacking::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::WinIdChange && type != QEvent::Show && type != QEvent::Hide) ||
        !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    xcb_connection_t* c = X11Connection::Ui();
    if (!c)
        return false;
    if (type == QEvent::WinIdChange) {
        // The native window exists now and is not mapped yet: the one moment at which it can
        // still be taken from the window manager.
        if (!IsDialogWindow(*widget) || widget->internalWinId() == 0)
            return false;
        const std::uint32_t overrideRedirect = 1;
        xcb_change_window_attributes(c, static_cast<xcb_window_t>(widget->internalWinId()),
                                     XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
        xcb_flush(c);
        dialogs_.erase(std::remove(dialogs_.begin(), dialogs_.end(), nullptr), dialogs_.end());
        dialogs_.emplace_back(widget);
        return false;
    }
    if (!IsTracked(widget))
        return false;
    if (type == QEvent::Show) {
        // The show event comes before the window is mapped; the window manager will not focus a
        // window it does not manage.
        QTimer::singleShot(0, widget, [widget] {
            if (widget->isVisible())
                (void)WindowHelper::ForceForeground(widget);
        });
    } else if (overlay_->isVisible()) {
        // The window manager would give the keyboard to a window of its own, below the overlay.
        QTimer::singleShot(0, overlay_, [overlay = overlay_] {
            if (overlay->isVisible() && !QCoreApplication::closingDown())
                (void)WindowHelper::ForceForeground(overlay);
        });
    }
    return false;
}

} // namespace platform::x11
