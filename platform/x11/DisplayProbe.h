#pragma once

#include <QByteArray>
#include <QString>

namespace platform::x11 {

// Whether an X server answers at the display name (empty: $DISPLAY), before Qt is asked to
// connect: Qt ends the process when it cannot.
[[nodiscard]] bool CanConnect(const QByteArray& display, QString* reason = nullptr);

} // namespace platform::x11
