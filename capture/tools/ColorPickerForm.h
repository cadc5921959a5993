#pragma once

#include "capture/overlay/ScreenOverlayForm.h"

#include <QColor>

class QMouseEvent;
class QPaintEvent;

namespace capture {

// Takes the colour of one pixel of the frozen screen: a left click picks it and asks the user
// to confirm it, with the overlay hidden meanwhile; the user is done (OK) or picks again.
// A right click or Escape ends with Cancel.
class ColorPickerForm : public ScreenOverlayForm {
    Q_OBJECT

public:
    explicit ColorPickerForm(QWidget* parent = nullptr);
    ~ColorPickerForm() override;

    // The colour of the last pixel clicked, as the screenshot holds it.
    QColor SelectedColor;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PickAt(QPoint point);
};

} // namespace capture
