#pragma once

#include <QPoint>

namespace capture {

// Angles between rays that share a vertex, as the protractor shows them.
class AngleGeometry {
public:
    // The angle in degrees, 0 to 180, between the ray from vertex through a and the ray from
    // vertex through b, whichever way round. A ray of length 0 has no direction: the angle is 0.
    [[nodiscard]] static double Angle(QPoint vertex, QPoint a, QPoint b);
};

} // namespace capture
