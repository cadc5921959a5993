#include "magnifier/ColorMatrix.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace magnifier {

namespace {
constexpr std::array<float, 5> kGrayscaleRedRow = {0.3f, 0.3f, 0.3f, 0, 0};
constexpr std::array<float, 5> kGrayscaleGreenRow = {0.59f, 0.59f, 0.59f, 0, 0};
constexpr std::array<float, 5> kGrayscaleBlueRow = {0.11f, 0.11f, 0.11f, 0, 0};

// 16.16 fixed point: three products and a shift per component instead of float work per pixel.
constexpr int kShift = 16;
std::int32_t Fixed(float value) {
    return std::int32_t(std::lround(double(value) * (1 << kShift)));
}
} // namespace

ColorMatrix ColorMatrix::Grayscale() {
    return ColorMatrix(Rows{kGrayscaleRedRow, kGrayscaleGreenRow, kGrayscaleBlueRow,
                            std::array<float, 5>{0, 0, 0, 1, 0}, std::array<float, 5>{0, 0, 0, 0, 1}});
}

void ColorMatrix::Apply(QImage& image) const {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    const bool keepAlpha = image.format() == QImage::Format_RGB32;
    std::int32_t m[5][4];
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 4; ++column)
            // The offset row is in 0..1 units of a component: scale it to 0..255.
            m[row][column] = row == 4 ? Fixed(At(row, column) * 255.0f) : Fixed(At(row, column));
    const std::int32_t round = 1 << (kShift - 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const std::int32_t in[4] = {qRed(pixel), qGreen(pixel), qBlue(pixel), qAlpha(pixel)};
            std::int32_t out[4];
            for (int column = 0; column < 4; ++column) {
                const std::int32_t sum = in[0] * m[0][column] + in[1] * m[1][column] + in[2] * m[2][column] +
                                         in[3] * m[3][column] + m[4][column] + round;
                out[column] = std::clamp(sum >> kShift, 0, 255);
            }
            line[x] = qRgba(out[0], out[1], out[2], keepAlpha ? 255 : out[3]);
        }
    }
}

} // namespace magnifier
