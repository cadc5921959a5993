#pragma once

#include <QMarginsF>
#include <QObject>
#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWidget;

namespace platform::forms {

// Lets the user move a borderless window by dragging it and resize it from a band along its
// edges, as wide as the padding. The window manager does the move or resize where it offers
// one; otherwise the helper follows the drag itself. The helper belongs to the window.
class LayeredFormHelper final : public QObject {
    Q_OBJECT
public:
    explicit LayeredFormHelper(QWidget* form);

    [[nodiscard]] QMarginsF Padding() const { return padding; }
    void SetPadding(const QMarginsF& value) { padding = value; }

    // The edges a press at the point (in the window's coordinates) would resize; none moves.
    [[nodiscard]] Qt::Edges EdgesAt(const QPoint& point) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnPress(QMouseEvent* event);
    void OnMove(QMouseEvent* event);
    [[nodiscard]] QRect DraggedGeometry(const QPoint& globalPos) const;

    QWidget* form;
    QMarginsF padding;
    // Our own drag, used only when the window manager does not take it over.
    bool dragging = false;
    Qt::Edges dragEdges;
    QPoint dragStart;
    QRect startGeometry;
};

} // namespace platform::forms
