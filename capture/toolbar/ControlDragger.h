#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QMouseEvent;
class QWidget;

namespace capture {

// Moves a target widget when the user drags a handle (the target itself or a child of it).
// The target's left and top never go below 0 in its parent's coordinates.
class ControlDragger : public QObject {
public:
    enum class Direction { Any = 0, Horizontal = 1, Vertical = 2 };

    ControlDragger() = default;
    ~ControlDragger() override;
    ControlDragger(const ControlDragger&) = delete;
    ControlDragger& operator=(const ControlDragger&) = delete;

    void Attach(QWidget* handle);
    void Attach(QWidget* handle, Direction direction);
    void Attach(QWidget* handle, QWidget* target, Direction direction);
    // Stops listening to the handle and forgets handle and target; runs by itself when the
    // handle is destroyed.
    void Dispose();

    [[nodiscard]] bool IsDragging() const { return isDragging; }
    [[nodiscard]] QPoint MouseDownOffset() const { return mouseDownOffset; }
    [[nodiscard]] Direction GetDirection() const { return direction; }
    [[nodiscard]] QWidget* Handle() const { return control; }
    [[nodiscard]] QWidget* Target() const { return target; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnMouseDown(const QMouseEvent& e);
    void OnMouseMove(const QMouseEvent& e);
    void OnMouseUp();
    void BeginDrag(QPoint at);
    void EndDrag();

    bool isDragging = false;
    QPoint mouseDownOffset;
    Direction direction = Direction::Any;
    QPointer<QWidget> control;
    QPointer<QWidget> target;
    bool handleWasTracking = false;
    QMetaObject::Connection destroyedConnection;
};

} // namespace capture
