#pragma once

#include <array>

class QImage;

namespace magnifier {

// A 5 x 5 colour matrix in row-vector form: (r, g, b, a, 1) times the matrix gives the new
// colour, components from 0 to 1.
class ColorMatrix {
public:
    using Rows = std::array<std::array<float, 5>, 5>;

    explicit ColorMatrix(const Rows& rows) : rows_(rows) {}

    // Each of red, green and blue becomes 0.3 R + 0.59 G + 0.11 B; alpha is unchanged.
    static ColorMatrix Grayscale();

    float At(int row, int column) const { return rows_[std::size_t(row)][std::size_t(column)]; }
    // Applies the matrix to every pixel of a Format_RGB32 or Format_ARGB32 image in place, each
    // result clamped to 0..255.
    void Apply(QImage& image) const;

private:
    Rows rows_;
};

} // namespace magnifier
