#include "capture/tools/AngleGeometry.h"

#include <QtMath>
#include <cmath>

namespace capture {

double AngleGeometry::Angle(QPoint vertex, QPoint a, QPoint b) {
    const double ax = a.x() - vertex.x(), ay = a.y() - vertex.y();
    const double bx = b.x() - vertex.x(), by = b.y() - vertex.y();
    // atan2 of |cross| and dot stays exact near 0 and 180 degrees, where acos of the normalised
    // dot product loses digits, and gives atan2(0, 0) = 0 for a ray of length 0 instead of NaN.
    const double cross = ax * by - ay * bx;
    const double dot = ax * bx + ay * by;
    return qRadiansToDegrees(std::atan2(std::abs(cross), dot));
}

} // namespace capture
