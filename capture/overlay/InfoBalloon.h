#pragma once

#include "capture/overlay/OverlayElement.h"

#include <QPoint>
#include <QString>

class QFont;
class QPen;

namespace capture {

// The hint balloon: a 200 x 80 box whose bottom-left corner sits 10 pixels right of and above
// its centre point (normally the pointer).
class InfoBalloon : public OverlayElement {
public:
    QString Text() const { return text; }
    // Only stores; the next repaint of the balloon shows it.
    void SetText(const QString& value) { text = value; }
    QPoint Center() const { return center; }
    void SetCenter(const QPoint& value);

    static const QPen& BorderPen();
    static const QFont& TextFont();

protected:
    void DrawElement(QPainter& g) override;

private:
    QPoint center;
    QString text;
};

} // namespace capture
