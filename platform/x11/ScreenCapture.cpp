#include "platform/x11/ScreenCapture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

namespace platform::x11 {

namespace {
std::optional<QList<Monitor>>& Override() {
    static std::optional<QList<Monitor>> monitors;
    return monitors;
}
} // namespace

QList<Monitor> ScreenCapture::Monitors() {
    if (Override())
        return *Override();
    QList<Monitor> result;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens())
        result.append({screen->geometry(), screen->availableGeometry(), screen == primary});
    return result;
}

QRect ScreenCapture::GetVirtualScreenBounds() {
    QRect bounds;
    for (const Monitor& m : Monitors())
        bounds = bounds.united(m.bounds);
    return bounds;
}

QImage ScreenCapture::CaptureRectangle(const QRect& rect) {
    QImage image(rect.size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || rect.isEmpty())
        return image;
    const QPixmap grab = screen->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height());
    QPainter painter(&image);
    painter.drawPixmap(0, 0, grab);
    return image;
}

void ScreenCapture::SetMonitorsForTesting(std::optional<QList<Monitor>> monitors) {
    Override() = std::move(monitors);
}

} // namespace platform::x11
