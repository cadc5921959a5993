#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace capture::testing {

// Synthetic pointer events sent straight to one window. A move carries the buttons the last
// press left held, as a real pointer's would; a release lets them go.
class PointerEvents {
public:
    virtual ~PointerEvents() = default;

    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = PointerTarget();
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
                                          ? Qt::MouseButtons(button)
                                          : (type == QEvent::MouseMove ? heldButtons : Qt::MouseButtons());
        QMouseEvent event(type, p, target->mapToGlobal(p), type == QEvent::MouseMove ? Qt::NoButton : button,
                          held, modifiers);
        if (type == QEvent::MouseButtonPress)
            heldButtons = button;
        if (type == QEvent::MouseButtonRelease)
            heldButtons = Qt::NoButton;
        QCoreApplication::sendEvent(target, &event);
    }
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { Mouse(QEvent::MouseButtonPress, p, b); }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) { Mouse(QEvent::MouseButtonRelease, p, b); }
    void Move(QPoint p, Qt::KeyboardModifiers m = Qt::NoModifier) {
        Mouse(QEvent::MouseMove, p, Qt::NoButton, m);
    }
    void Click(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        Press(p, b);
        Release(p, b);
    }

protected:
    // The window the events go to.
    [[nodiscard]] virtual QWidget* PointerTarget() const = 0;

private:
    Qt::MouseButtons heldButtons;
};

} // namespace capture::testing
