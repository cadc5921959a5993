#include "capture/tools/ColorPickerForm.h"

#include "capture/Resources.h"
#include "platform/tools/ColorPickerDialog.h"
#include "platform/x11/WindowHelper.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

namespace capture {

ColorPickerForm::ColorPickerForm(QWidget* parent) : ScreenOverlayForm(parent) {
    setObjectName(QStringLiteral("ColorPickerForm"));
    setWindowTitle(tr("Colour Picker"));
    ShowInfoBalloon(Resources::ToolTipStartProtractor(), true);
    ShowMagnifier(true);
    ShowCrosshair(true);
}

ColorPickerForm::~ColorPickerForm() = default;

void ColorPickerForm::mouseReleaseEvent(QMouseEvent* event) {
    ScreenOverlayForm::mouseReleaseEvent(event);
    switch (event->button()) {
    case Qt::LeftButton:
        PickAt(event->position().toPoint());
        break;
    case Qt::RightButton:
        CancelAndClose();
        break;
    default:
        break;
    }
}

void ColorPickerForm::PickAt(QPoint point) {
    // A release dragged off the window (or a click after the screenshot was released) has no pixel.
    if (!screenImage.valid(point))
        return;
    SelectedColor = screenImage.pixelColor(point);
    hide();
    QPointer<ColorPickerForm> self(this);
    const bool done = platform::tools::ColorPickerDialog::ConfirmPickedColor(SelectedColor, nullptr);
    // The confirmation runs its own loop; the overlay may have been closed or destroyed meanwhile.
    if (!self)
        return;
    if (done) {
        AcceptAndClose();
        return;
    }
    if (DialogResult() != platform::forms::DialogResult::None)
        return;
    show();
    // Being shown again does not hand the keyboard back by itself; Escape must keep working.
    (void)platform::x11::WindowHelper::ForceForeground(this);
}

void ColorPickerForm::paintEvent(QPaintEvent* event) {
    ScreenOverlayForm::paintEvent(event);
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    PaintElements(g);
}

} // namespace capture
