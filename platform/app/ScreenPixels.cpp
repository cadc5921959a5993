/*
 * Overrides the scaling variables the environment may carry and makes a fractional factor round
 * down, 1.5 to 1.
 */
#include "platform/app/ScreenPixels.h"

#include <QGuiApplication>

namespace platform::app {

void UseScreenPixels() {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

} // namespace platform::app
