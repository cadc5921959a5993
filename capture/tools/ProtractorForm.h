#pragma once

#include "capture/overlay/ScreenOverlayForm.h"

#include <QPoint>
#include <QRect>
#include <QString>

class QBrush;
class QFont;
class QMouseEvent;
class QPaintEvent;
class QPainter;
class QPen;

namespace capture {

// Measures an angle on the frozen screen: the first left click sets the vertex, the second the
// end of the first ray; the second ray then follows the pointer and the angle is shown beside the
// vertex. A third left click clears the figure. A right click or Escape ends with Cancel.
class ProtractorForm : public ScreenOverlayForm {
    Q_OBJECT

public:
    enum class MouseInputState { None = 0, Origin = 1, FirstPoint = 2 };

    explicit ProtractorForm(QWidget* parent = nullptr);
    ~ProtractorForm() override;

    // Used by the loupe and the crosshair as well.
    static void DrawCrossLines(QPainter& g, QPoint point, QRect rect, const QPen* pen = nullptr);

    MouseInputState InputState() const { return inputState; }
    QPoint Origin() const { return origin; }
    QPoint FirstPoint() const { return firstPoint; }
    // The pointer the figure is drawn to: where the last mouse event was, in client coordinates.
    QPoint PointerPosition() const { return pointerPosition; }
    // The text of the angle label while both rays are set, otherwise empty.
    QString AngleLabelText() const;

    // The angle in the platform's general number format with the user's decimal separator.
    static QString FormatAngle(double degrees);
    static const QFont& AngleFont();
    static const QBrush& AngleLabelBrush();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintFigure(QPainter& g) const;
    void PaintRay(QPainter& g, QPoint end) const;
    void PaintAngleLabel(QPainter& g) const;

    QPoint origin;
    QPoint firstPoint;
    MouseInputState inputState = MouseInputState::None;
    QPoint pointerPosition;
};

} // namespace capture
