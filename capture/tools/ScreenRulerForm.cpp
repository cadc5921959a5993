/*
 * Paints a pixel scale and a pointer line, both laid out as a horizontal ruler; for the vertical
 * one paintEvent turns the painter instead of using a second layout. A timer repaints the window
 * and each paint asks pointerSource for the position, so the line also follows a pointer outside
 * the window. Keys and menu items share the same move, opacity and turn paths. The check of
 * verticalMenuItem is the only record of the orientation, and opacity holds the value that further
 * steps start from.
 */
#include "capture/tools/ScreenRulerForm.h"

#include "capture/FontFamilies.h"
#include "capture/Resources.h"
#include "platform/drawing/ImageHelper.h"
#include "platform/forms/LayeredFormHelper.h"

#include <QAction>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace capture {

namespace {

constexpr int RedrawInterval = 10; // ms: the pointer line keeps up with the mouse
constexpr double OpacityStep = 0.1;
constexpr double LeastOpacity = 0.1; // a fully transparent ruler could not be found again
constexpr int SmallStep = 1;
constexpr int LargeStep = 5;
const QString LengthSuffix = QStringLiteral(" px");
const QString PointerSuffix = QStringLiteral(" px");

// The tests run from coarse to fine because a multiple of 100 is also one of 10: 200 gives 15, 30
// gives 10 and 34 gives 5.
int TickLength(int position) {
    if (position % 100 == 0)
        return 15;
    if (position % 10 == 0)
        return 10;
    return 5;
}

// Writes the text with its top-left corner at (x, y), as the layout of the scale assumes.
void DrawTextAt(QPainter& painter, int x, int y, const QString& text) {
    // QPainter places text by its baseline, so the ascent is added to turn a top edge into one.
    painter.drawText(QPoint(x, y + painter.fontMetrics().ascent()), text);
}

} // namespace

ScreenRulerForm::ScreenRulerForm(QWidget* parent)
    : QWidget(parent), pointerSource([] { return QCursor::pos(); }) {
    // Comes first because the code below adds entries to opacityMenuItem, which is created there.
    InitializeComponent();
    // Shown modelessly by a caller that keeps no reference: closing is the end of its life.
    // (Qt's backing store already double-buffers the 10 ms repaint.)
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(platform::drawing::ImageHelper::ToIcon(Resources::Screen_Ruler_16(), true));
    // These entries land below opacitySeparator2, the last item added so far. They start at 10
    // percent, the same floor as LeastOpacity.
    for (int percent = 10; percent <= 100; percent += 10) {
        QAction* item = opacityMenuItem->addAction(QStringLiteral("%1%").arg(percent));
        item->setObjectName(QStringLiteral("opacity%1MenuItem").arg(percent));
        item->setData(percent);
        connect(item, &QAction::triggered, this, [this, item] { SetOpacity(item->data().toInt() / 100.0); });
    }
    setWindowTitle(tr("Screen Ruler"));
    QPalette background = palette();
    // paintEvent draws only lines and text; this white background is what wipes the previous
    // pointer line at each repaint.
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);
    setAutoFillBackground(true);
    setMinimumSize(MinimumSide, MinimumSide);
    resize(400, 75);
    // Qt::Window keeps the ruler a window of its own even when it has a parent, so the move below
    // is in screen coordinates.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    SetOpacity(0.65);
    setFont(QFont(FontFamilies::Ruler(), 10));
    // screenAt gives null when the pointer's position lies on no screen; the primary screen then
    // stands in, and without one the ruler is not centred.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Uses the size set above. On a work area of 1920 by 1040 at (0, 0), the 400 by 75 ruler
        // goes to (760, 482).
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    layeredFormHelper = new platform::forms::LayeredFormHelper(this);
    layeredFormHelper->SetPadding(QMarginsF(5, 5, 5, 5));
}

ScreenRulerForm::~ScreenRulerForm() = default;

void ScreenRulerForm::InitializeComponent() {
    redrawTimer = new QTimer(this);
    redrawTimer->setObjectName(QStringLiteral("redrawTimer"));
    redrawTimer->setTimerType(Qt::PreciseTimer);
    // Only configured here; the first showEvent starts it.
    redrawTimer->setInterval(RedrawInterval);
    connect(redrawTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));

    contextMenu = new QMenu(this);
    contextMenu->setObjectName(QStringLiteral("contextMenu"));

    moveMenuItem = contextMenu->addMenu(tr("Move"));
    moveMenuItem->setObjectName(QStringLiteral("moveMenuItem"));
    moveUpMenuItem = moveMenuItem->addAction(tr("Up"), this, [this] { MoveBy(0, -LargeStep); });
    moveUpMenuItem->setObjectName(QStringLiteral("moveUpMenuItem"));
    moveDownMenuItem = moveMenuItem->addAction(tr("Down"), this, [this] { MoveBy(0, LargeStep); });
    moveDownMenuItem->setObjectName(QStringLiteral("moveDownMenuItem"));
    moveLeftMenuItem = moveMenuItem->addAction(tr("Left"), this, [this] { MoveBy(-LargeStep, 0); });
    moveLeftMenuItem->setObjectName(QStringLiteral("moveLeftMenuItem"));
    moveRightMenuItem = moveMenuItem->addAction(tr("Right"), this, [this] { MoveBy(LargeStep, 0); });
    moveRightMenuItem->setObjectName(QStringLiteral("moveRightMenuItem"));

    verticalMenuItem = contextMenu->addAction(tr("Vertical"));
    verticalMenuItem->setObjectName(QStringLiteral("verticalMenuItem"));
    verticalMenuItem->setCheckable(true);
    // Every change of the check turns the ruler, whether it came from the menu or from Space.
    connect(verticalMenuItem, &QAction::toggled, this, &ScreenRulerForm::verticalMenuItem_Toggled);

    opacityMenuItem = contextMenu->addMenu(tr("Opacity"));
    opacityMenuItem->setObjectName(QStringLiteral("opacityMenuItem"));
    transparentMenuItem = opacityMenuItem->addAction(tr("Transparent"));
    transparentMenuItem->setObjectName(QStringLiteral("transparentMenuItem"));
    transparentMenuItem->setCheckable(true);
    // Checked before the handler is connected, so this initial check does not run
    // transparentMenuItem_Toggled.
    transparentMenuItem->setChecked(true);
    connect(transparentMenuItem, &QAction::toggled, this, &ScreenRulerForm::transparentMenuItem_Toggled);
    opacitySeparator1 = opacityMenuItem->addSeparator();
    opacitySeparator1->setObjectName(QStringLiteral("opacitySeparator1"));
    moreOpaqueMenuItem =
        opacityMenuItem->addAction(tr("More opaque"), this, [this] { ChangeOpacityBy(OpacityStep); });
    moreOpaqueMenuItem->setObjectName(QStringLiteral("moreOpaqueMenuItem"));
    lessOpaqueMenuItem =
        opacityMenuItem->addAction(tr("Less opaque"), this, [this] { ChangeOpacityBy(-OpacityStep); });
    lessOpaqueMenuItem->setObjectName(QStringLiteral("lessOpaqueMenuItem"));
    opacitySeparator2 = opacityMenuItem->addSeparator();
    opacitySeparator2->setObjectName(QStringLiteral("opacitySeparator2"));

    exitSeparator = contextMenu->addSeparator();
    exitSeparator->setObjectName(QStringLiteral("exitSeparator"));
    exitMenuItem = contextMenu->addAction(tr("Exit"), this, [this] { close(); });
    exitMenuItem->setObjectName(QStringLiteral("exitMenuItem"));
}

// The source is called on each paint and must hold a callable: an empty std::function would throw
// there.
void ScreenRulerForm::SetPointerSource(PointerSource source) {
    pointerSource = std::move(source);
    update();
}

void ScreenRulerForm::SetOpacity(double value) {
    opacity = std::clamp(value, 0.0, 1.0);
    setWindowOpacity(opacity);
}

bool ScreenRulerForm::IsVertical() const {
    return verticalMenuItem->isChecked();
}

void ScreenRulerForm::MoveBy(int dx, int dy) {
    move(x() + dx, y() + dy);
}

void ScreenRulerForm::ResizeBy(int dw, int dh) {
    // The deltas apply to the window's sides as seen on screen, not to length and thickness: on a
    // vertical ruler a change of height alters the length. A side of 10 reduced by 1 stays 10.
    resize(std::max(MinimumSide, width() + dw), std::max(MinimumSide, height() + dh));
}

void ScreenRulerForm::ChangeOpacityBy(double step) {
    // Stopping at a limit shifts the later steps: from 0.65 the values go down to 0.15, then to
    // 0.1 instead of 0.05, and back up from there to 0.2.
    SetOpacity(std::clamp(opacity + step, LeastOpacity, 1.0));
}

void ScreenRulerForm::verticalMenuItem_Toggled() {
    // Swaps the sides, 400 by 75 becoming 75 by 400, so it must run exactly once per change of the
    // check. The top-left corner stays in place.
    resize(height(), width());
}

void ScreenRulerForm::transparentMenuItem_Toggled(bool checked) {
    if (!checked) {
        // The value is kept for the next check: 0.65 goes to 1.0 and back to 0.65. Opacity changes
        // made while unchecked are not kept. The item starts checked, so a save comes before the
        // first restore.
        savedOpacity = opacity;
        SetOpacity(1.0);
    } else {
        SetOpacity(savedOpacity);
    }
}

void ScreenRulerForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events can come more than once in a window's life; the timer is started on the first
    // one only.
    if (!loaded) {
        loaded = true;
        redrawTimer->start();
    }
}

void ScreenRulerForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A refused close leaves the window open, and its pointer line must then keep moving.
    if (event->isAccepted())
        redrawTimer->stop();
}

void ScreenRulerForm::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool control = modifiers & Qt::ControlModifier;
    // Plain arrows move by 5, Ctrl with an arrow moves by 1, and Ctrl+Shift with an arrow resizes
    // by 1. Shift alone changes nothing.
    const bool resizing = control && (modifiers & Qt::ShiftModifier);
    const int step = control ? SmallStep : LargeStep;
    switch (event->key()) {
    case Qt::Key_Escape:
        // With WA_DeleteOnClose the deletion is deferred to the event loop, so the base call at
        // the end still has a live object.
        close();
        break;
    case Qt::Key_Space:
        verticalMenuItem->toggle();
        break;
    case Qt::Key_PageUp:
        ChangeOpacityBy(OpacityStep);
        break;
    case Qt::Key_PageDown:
        ChangeOpacityBy(-OpacityStep);
        break;
    case Qt::Key_Right:
        resizing ? ResizeBy(SmallStep, 0) : MoveBy(step, 0);
        break;
    case Qt::Key_Left:
        resizing ? ResizeBy(-SmallStep, 0) : MoveBy(-step, 0);
        break;
    case Qt::Key_Up:
        resizing ? ResizeBy(0, -SmallStep) : MoveBy(0, -step);
        break;
    case Qt::Key_Down:
        resizing ? ResizeBy(0, SmallStep) : MoveBy(0, step);
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void ScreenRulerForm::contextMenuEvent(QContextMenuEvent* event) {
    contextMenu->popup(event->globalPos());
}

void ScreenRulerForm::paintEvent(QPaintEvent*) {
    // Built once from the font in use at the first paint, and needed by PaintPointer, which
    // dereferences it unchecked. A later setFont would not reach it.
    if (!boldFont) {
        boldFont = font();
        boldFont->setBold(true);
    }
    QPainter painter(this);
    int length = width();
    int thickness = height();
    QPoint pointer = mapFromGlobal(pointerSource());
    if (IsVertical()) {
        // (a, t) of the horizontal layout lands on client (width - 1 - t, a): the scale runs
        // downwards and the former top edge is on the right.
        painter.rotate(90);
        painter.translate(0, -width() + 1);
        // From here on length runs along the scale, whichever way the window stands.
        std::swap(length, thickness);
        // PaintPointer reads only x, the distance along the scale: client (30, 120) on a vertical
        // ruler shows as 120.
        pointer = QPoint(pointer.y(), pointer.x());
    }
    // The scale goes first so that the red line and its number lie on top of it.
    PaintScale(painter, length, thickness);
    PaintPointer(painter, pointer, thickness);
}

void ScreenRulerForm::PaintScale(QPainter& painter, int length, int thickness) const {
    painter.setPen(QPen(Qt::black, 1));
    painter.setFont(font());
    const int fontHeight = painter.fontMetrics().height();
    // A 1-pixel outline covers one pixel more than the given size, so the 1 is taken off to keep
    // the right and bottom edges inside the window.
    painter.drawRect(0, 0, length - 1, thickness - 1);
    DrawTextAt(painter, 10, thickness / 2 - fontHeight / 2, QString::number(length) + LengthSuffix);
    // A tick on every second pixel; multiples of 10 and 100 are even, so the step skips none of
    // them.
    for (int i = 0; i < length; i += 2) {
        const int tick = TickLength(i);
        painter.drawLine(i, 0, i, tick);
        painter.drawLine(i, thickness, i, thickness - tick);
        if (i % 100 == 0) {
            DrawTextAt(painter, i, 15, QString::number(i));
            // Mirrors the upper number, ending where the longest lower tick begins: with thickness
            // 75 and a font height of 16 it spans 44 to 60.
            DrawTextAt(painter, i, thickness - 15 - fontHeight, QString::number(i));
        }
    }
}

void ScreenRulerForm::PaintPointer(QPainter& painter, const QPoint& pointer, int thickness) const {
    painter.setPen(QPen(Qt::red, 1));
    painter.drawLine(pointer.x(), 0, pointer.x(), thickness);
    painter.setFont(*boldFont);
    // The number starts 2 pixels right of the line. It counts from the ruler's start, so a pointer
    // before that gives a negative value.
    DrawTextAt(painter, pointer.x() + 2, thickness / 2 - 5, QString::number(pointer.x()) + PointerSuffix);
}

} // namespace capture
