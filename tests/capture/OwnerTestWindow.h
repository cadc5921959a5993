#pragma once

#include "platform/x11/ScreenCapture.h"
#include "tests/support/PixelCount.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace capture::testing {

// The calling program's own window in the owner tests: one flat colour, so that a screenshot
// shows at once whether it is in the picture.
inline const QColor OwnerColour(32, 192, 64);

class OwnerWindow : public QWidget {
public:
    OwnerWindow() {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, OwnerColour);
        setPalette(p);
    }
    QRect OnScreen() const { return QRect(mapToGlobal(QPoint(0, 0)), size()); }
    // The whole window is on the screen as the server shows it.
    bool Shows() const {
        return testing_support::PixelsOf(platform::x11::ScreenCapture::CaptureRectangle(OnScreen()),
                                         OwnerColour.rgb()) == width() * height();
    }
};

} // namespace capture::testing
