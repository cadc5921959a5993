#pragma once

#include "capture/overlay/ScreenOverlayForm.h"

#include <QList>
#include <QPaintEvent>
#include <QPainter>
#include <QRect>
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

    std::shared_ptr<QList<QRect>> repaints;

protected:
    void paintEvent(QPaintEvent* event) override {
        ScreenOverlayForm::paintEvent(event);
        QPainter g(this);
        PaintElements(g);
    }
};

} // namespace capture::testing
