#pragma once

#include "capture/overlay/CrosshairElement.h"
#include "capture/overlay/InfoBalloon.h"
#include "capture/overlay/MagnifierLens.h"
#include "capture/overlay/ScreenOverlayForm.h"
#include "platform/x11/ScreenCapture.h"

#include <QList>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable rectangles in failure messages.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "(" << r.x() << "," << r.y() << " " << r.width() << "x" << r.height() << ")";
}
inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << "," << p.y() << ")";
}

namespace capture::testing {

// The monitors the screen code sees while it lives; the real ones again after.
struct MonitorLayout {
    explicit MonitorLayout(QList<platform::x11::Monitor> monitors) {
        platform::x11::ScreenCapture::SetMonitorsForTesting(monitors);
    }
    ~MonitorLayout() { platform::x11::ScreenCapture::SetMonitorsForTesting(std::nullopt); }
};

// A pointer tool as built: named, with a caption, and its balloon, lens and crosshair in that
// paint order, the balloon saying how to start. Wrap in ASSERT_NO_FATAL_FAILURE.
inline void ExpectPointerToolElements(const ScreenOverlayForm& form, const char* objectName,
                                      const QString& startText) {
    EXPECT_EQ(form.objectName(), QString::fromLatin1(objectName));
    EXPECT_FALSE(form.windowTitle().isEmpty());
    ASSERT_EQ(form.elements.size(), 3u);
    EXPECT_EQ(form.elements[0].get(), form.infoBalloon);
    EXPECT_EQ(form.elements[1].get(), form.magnifier);
    EXPECT_EQ(form.elements[2].get(), form.crosshair);
    EXPECT_EQ(form.infoBalloon->Text(), startText);
}

// An overlay that records the rectangles its elements ask to repaint, into a list that outlives
// it, and paints its elements as the subclasses do.
class RecordingOverlay : public ScreenOverlayForm {
public:
    RecordingOverlay() : repaints(std::make_shared<QList<QRect>>()) {}

    void RepaintArea(const QRect& area) override {
        repaints->append(area);
        ScreenOverlayForm::RepaintArea(area);
    }
    // Gives the window its native handle without showing it.
    void MakeHandle() { (void)winId(); }
    // Takes the native window away again (the overlay makes its own as it is built).
    void DropHandle() { destroy(); }

    std::shared_ptr<QList<QRect>> repaints;

protected:
    void paintEvent(QPaintEvent* event) override {
        ScreenOverlayForm::paintEvent(event);
        QPainter g(this);
        PaintElements(g);
    }
};

} // namespace capture::testing
