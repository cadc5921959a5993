#pragma once

#include <QImage>
#include <QRect>

#include <vector>

namespace capture::testing {

// A 64 x 48 source whose every pixel tells where it came from, for the copies pixel shapes make.
inline QImage PositionedSource() {
    QImage source(64, 48, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgb(x * 4, y * 5, 100));
    return source;
}

// A rectangle reaching outside the source, and the part of it inside (empty: none).
struct ClippedCopyCase {
    const char* name;
    QRect rectangle;
    QRect bounds;
};

inline std::vector<ClippedCopyCase> ClippedCopyCases(const QRect& source) {
    constexpr int kFar = 1 << 30;
    return {
        {"overhanging the right and bottom", QRect(50, 40, 30, 30), QRect(50, 40, 14, 8)},
        {"reaching far past every side", QRect(QPoint(-kFar, -kFar), QPoint(kFar, kFar)), source},
        {"beginning inside, ending terabytes away", QRect(10, 10, kFar, kFar), QRect(10, 10, 54, 38)},
        {"wholly outside", QRect(kFar, kFar, 4000, 4000), QRect()},
    };
}

} // namespace capture::testing
