#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace testing_support {

// A left-button press and release sent straight to the widget at a point of its own.
inline void LeftClick(QWidget* widget, QPoint at) {
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

inline void LeftClick(QWidget* widget) {
    LeftClick(widget, widget->rect().center());
}

} // namespace testing_support
