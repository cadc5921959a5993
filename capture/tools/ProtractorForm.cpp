/*
 * Draws an angle figure over the frozen screen and steps it through a three-state cycle on
 * left-button releases. A release records the clicked point and moves inputState on; mouse moves
 * update pointerPosition, to which the free ray is drawn. Painting and the label text read
 * inputState to decide which stored points count, so a change to the cycle must be matched in
 * mouseReleaseEvent, PaintFigure and AngleLabelText. The points are in client coordinates.
 */
#include "capture/tools/ProtractorForm.h"

#include "capture/FontFamilies.h"
#include "capture/Resources.h"
#include "capture/overlay/CrossLines.h"
#include "capture/overlay/CrosshairElement.h"
#include "capture/tools/AngleGeometry.h"

#include <QBrush>
#include <QCursor>
#include <QFont>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPen>

namespace capture {

namespace {

const QColor kFigureColor(139, 0, 0); // DarkRed
const QColor kAngleTextColor(255, 0, 0);

// Points name pixels; drawing through the pixel's centre keeps 1-pixel lines on one row or column.
QPointF PixelCenter(QPoint p) {
    return QPointF(p) + QPointF(0.5, 0.5);
}

QRectF CircleAround(QPoint center, double diameter) {
    const double r = diameter / 2;
    // The half-pixel centre carries over: diameter 40 around (100, 100) gives a square from (80.5,
    // 80.5) to (120.5, 120.5).
    return QRectF(PixelCenter(center) - QPointF(r, r), QSizeF(diameter, diameter));
}

} // namespace

ProtractorForm::ProtractorForm(QWidget* parent) : ScreenOverlayForm(parent) {
    setObjectName(QStringLiteral("ProtractorForm"));
    setWindowTitle(tr("Protractor"));
    // QCursor::pos() is in screen coordinates; subtracting screenOrigin gives a usable client
    // position before the first mouse event arrives.
    pointerPosition = QCursor::pos() - screenOrigin;
    ShowInfoBalloon(Resources::ToolTipStartProtractor(), true);
    ShowMagnifier(true);
    // Not following: the crosshair stays on the vertex once it is set.
    ShowCrosshair(false);
}

ProtractorForm::~ProtractorForm() = default;

void ProtractorForm::DrawCrossLines(QPainter& g, QPoint point, QRect rect, const QPen* pen) {
    // The namespace qualifier is required: the bare name would find this member first and call
    // itself without end.
    capture::DrawCrossLines(g, point, rect, pen);
}

const QFont& ProtractorForm::AngleFont() {
    static const QFont font = FontFamilies::ScreenFont(FontFamilies::Label(), 12, true);
    return font;
}

const QBrush& ProtractorForm::AngleLabelBrush() {
    static const QBrush brush(QColor(255, 255, 255, 200));
    return brush;
}

QString ProtractorForm::FormatAngle(double degrees) {
    // General format: up to 15 significant digits, trailing zeros dropped, no grouping.
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(degrees, 'g', 15) + QChar(0x00B0);
}

QString ProtractorForm::AngleLabelText() const {
    if (inputState != MouseInputState::FirstPoint)
        return {};
    return FormatAngle(AngleGeometry::Angle(origin, pointerPosition, firstPoint));
}

void ProtractorForm::mouseMoveEvent(QMouseEvent* event) {
    ScreenOverlayForm::mouseMoveEvent(event);
    pointerPosition = event->position().toPoint();
    // The crosshair follows the pointer only while no vertex is set; after the third click it
    // starts following again with the next move.
    if (inputState == MouseInputState::None && crosshair)
        crosshair->SetCenter(pointerPosition);
    update();
}

void ProtractorForm::mouseReleaseEvent(QMouseEvent* event) {
    ScreenOverlayForm::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    switch (event->button()) {
    case Qt::LeftButton:
        // Set before the state changes, so that the free ray starts at the click: right after the
        // second click both rays coincide until the pointer moves.
        pointerPosition = p;
        switch (inputState) {
        case MouseInputState::None:
            origin = p;
            inputState = MouseInputState::Origin;
            break;
        case MouseInputState::Origin:
            firstPoint = p;
            inputState = MouseInputState::FirstPoint;
            break;
        case MouseInputState::FirstPoint:
            // origin and firstPoint keep their old values here; in state None neither the figure
            // nor the label text uses them.
            inputState = MouseInputState::None;
            break;
        }
        update();
        break;
    case Qt::RightButton:
        CancelAndClose();
        break;
    default:
        break;
    }
}

void ProtractorForm::paintEvent(QPaintEvent* event) {
    ScreenOverlayForm::paintEvent(event);
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setRenderHint(QPainter::TextAntialiasing);
    PaintElements(g);
    PaintFigure(g);
}

void ProtractorForm::PaintFigure(QPainter& g) const {
    if (inputState == MouseInputState::None)
        return;
    // PaintRay relies on this pen and on the empty brush, which leaves its circles as outlines.
    // PaintAngleLabel changes both, so it has to come last.
    g.setPen(QPen(kFigureColor, 1));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(CircleAround(origin, 40));
    if (inputState == MouseInputState::Origin) {
        PaintRay(g, pointerPosition);
        return;
    }
    PaintRay(g, firstPoint);
    PaintRay(g, pointerPosition);
    PaintAngleLabel(g);
}

void ProtractorForm::PaintRay(QPainter& g, QPoint end) const {
    g.drawLine(PixelCenter(origin), PixelCenter(end));
    g.drawEllipse(CircleAround(end, 5));
}

// The label starts where the vertex circle of radius 20 ends: for a vertex at (100, 100) it is a
// 40 by 40 disc with its top-left corner at (120, 100).
void ProtractorForm::PaintAngleLabel(QPainter& g) const {
    // Always right of the vertex at its height, wherever the rays point.
    const QRect label(origin.x() + 20, origin.y(), 40, 40);
    g.setPen(Qt::NoPen);
    g.setBrush(AngleLabelBrush());
    g.drawEllipse(label);
    g.setBrush(Qt::NoBrush);
    g.setPen(kAngleTextColor);
    g.setFont(AngleFont());
    // A long number is wider than the label; it stays readable past the label's edges.
    g.drawText(label, Qt::AlignCenter | Qt::TextDontClip, AngleLabelText());
}

} // namespace capture
