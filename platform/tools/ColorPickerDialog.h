#pragma once

#include <QColor>

class QWidget;

namespace platform::tools {

// The two colour dialogs of the capture tools.
class ColorPickerDialog {
public:
    // Lets the user choose a colour, starting from the given one. Returns the chosen colour, or
    // the given one when the user cancels, so the result can always be used as it is.
    [[nodiscard]] static QColor PickColor(const QColor& color, QWidget* owner);

    // Shows a colour taken from the screen with its values and asks whether the user is done.
    // True when done (the Done button, or the dialog closed); false to pick again.
    [[nodiscard]] static bool ConfirmPickedColor(const QColor& color, QWidget* owner);
};

} // namespace platform::tools
