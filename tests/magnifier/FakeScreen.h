#pragma once

#include "magnifier/ScreenSource.h"

namespace magnifier_tests {

// Screen pixel (x, y) as a colour that names it: red x, green y, blue the high bits of both.
inline QRgb CoordinateColour(int x, int y) {
    return qRgb(x & 0xff, y & 0xff, ((x >> 8) & 0xf) << 4 | ((y >> 8) & 0xf));
}

inline QPoint CoordinateOf(QRgb colour) {
    return QPoint(qRed(colour) | (qBlue(colour) >> 4) << 8, qGreen(colour) | (qBlue(colour) & 0xf) << 8);
}

// A screen that shows CoordinateColour everywhere inside its bounds, and a pointer image the test sets.
class FakeScreen : public magnifier::ScreenSource {
public:
    explicit FakeScreen(QRect bounds = QRect(0, 0, 1920, 1080)) : bounds(bounds) {}

    QRect Bounds() override { return bounds; }
    QImage Grab(const QRect& area) override {
        ++grabs;
        lastGrab = area;
        if (!bounds.contains(area))
            return {}; // as the server refuses a grab off the root
        QImage image(area.size(), QImage::Format_RGB32);
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x)
                image.setPixel(x, y, CoordinateColour(area.x() + x, area.y() + y));
        return image;
    }
    std::optional<platform::x11::CursorImage> Cursor() override { return cursor; }

    QRect bounds;
    std::optional<platform::x11::CursorImage> cursor;
    int grabs = 0;
    QRect lastGrab;
};

} // namespace magnifier_tests
