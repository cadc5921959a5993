#include "platform/drawing/ColorQuantizer.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>

namespace platform::drawing {

namespace {
constexpr QRgb kOpaque = 0xff000000u;
constexpr std::size_t kColours = std::size_t(1) << 24;

// One opaque colour at full precision and how many pixels have it.
struct ColourCount {
    std::uint32_t rgb = 0;
    std::uint32_t count = 0;
};

int Channel(std::uint32_t rgb, int axis) {
    return int(rgb >> (16 - 8 * axis)) & 0xff; // 0 red, 1 green, 2 blue
}

// A range of the colour list that becomes one palette entry.
struct Box {
    std::size_t begin = 0, end = 0;
    std::uint64_t count = 0;
    int longestAxis = 0;
    int range = 0;
};

void Measure(Box& box, const std::vector<ColourCount>& colours) {
    std::array<int, 3> low{255, 255, 255}, high{0, 0, 0};
    box.count = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
        box.count += colours[i].count;
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], Channel(colours[i].rgb, axis));
            high[axis] = std::max(high[axis], Channel(colours[i].rgb, axis));
        }
    }
    box.range = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (high[axis] - low[axis] > box.range) {
            box.range = high[axis] - low[axis];
            box.longestAxis = axis;
        }
    }
}

// Median cut over the distinct colours at full 8-bit precision: splits boxes, the most
// populous and widest first, until there are enough of them or none holds two colours.
std::vector<Box> MedianCut(std::vector<ColourCount>& colours, int wanted) {
    std::vector<Box> boxes(1);
    boxes[0].end = colours.size();
    Measure(boxes[0], colours);
    while (int(boxes.size()) < wanted) {
        auto target = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            const bool aSplits = a.end - a.begin > 1, bSplits = b.end - b.begin > 1;
            if (aSplits != bSplits)
                return !aSplits;
            return a.count * std::uint64_t(a.range + 1) < b.count * std::uint64_t(b.range + 1);
        });
        if (target->end - target->begin < 2)
            break;
        Box& box = *target;
        const int axis = box.longestAxis;
        std::sort(colours.begin() + std::ptrdiff_t(box.begin), colours.begin() + std::ptrdiff_t(box.end),
                  [axis](const ColourCount& a, const ColourCount& b) {
                      return Channel(a.rgb, axis) < Channel(b.rgb, axis);
                  });
        // Cut where half of the pixels lie on each side, keeping both halves non-empty.
        std::uint64_t seen = 0;
        std::size_t cut = box.begin + 1;
        for (; cut < box.end - 1; ++cut) {
            seen += colours[cut - 1].count;
            if (seen * 2 >= box.count)
                break;
        }
        Box upper;
        upper.begin = cut;
        upper.end = box.end;
        box.end = cut;
        Measure(box, colours);
        Measure(upper, colours);
        boxes.push_back(upper);
    }
    return boxes;
}
} // namespace

IndexedImage ColorQuantizer::Quantize(const QImage& source, int maxColors) {
    maxColors = std::clamp(maxColors, 2, 256);
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    IndexedImage result;
    result.width = image.width();
    result.height = image.height();
    result.pixels.resize(std::size_t(result.width) * std::size_t(result.height));

    bool transparent = false;
    QHash<QRgb, int> exact;
    bool fits = true;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0) {
                transparent = true;
                continue;
            }
            if (fits && !exact.contains(row[x] | kOpaque)) {
                exact.insert(row[x] | kOpaque, int(exact.size()));
                fits = int(exact.size()) + (transparent ? 1 : 0) <= maxColors;
            }
        }
    }
    fits = fits && int(exact.size()) + (transparent ? 1 : 0) <= maxColors;

    QList<QRgb> palette;
    // Without an exact fit: every opaque colour's count, later its palette index.
    std::vector<std::uint32_t> table;
    if (fits) {
        palette.resize(exact.size());
        for (auto it = exact.cbegin(); it != exact.cend(); ++it)
            palette[it.value()] = it.key();
    } else {
        table.assign(kColours, 0);
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                std::uint32_t& n = table[row[x] & 0xffffffu];
                if (qAlpha(row[x]) != 0 && n != UINT32_MAX)
                    ++n;
            }
        }
        std::vector<ColourCount> colours;
        for (std::size_t rgb = 0; rgb < kColours; ++rgb)
            if (table[rgb])
                colours.push_back({std::uint32_t(rgb), table[rgb]});
        const std::vector<Box> boxes = MedianCut(colours, maxColors - (transparent ? 1 : 0));
        for (const Box& box : boxes) {
            std::uint64_t r = 0, g = 0, b = 0;
            for (std::size_t i = box.begin; i < box.end; ++i) {
                const ColourCount& c = colours[i];
                r += std::uint64_t(Channel(c.rgb, 0)) * c.count;
                g += std::uint64_t(Channel(c.rgb, 1)) * c.count;
                b += std::uint64_t(Channel(c.rgb, 2)) * c.count;
                table[c.rgb] = std::uint32_t(palette.size());
            }
            const std::uint64_t n = std::max<std::uint64_t>(box.count, 1);
            palette.append(qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n)));
        }
    }
    if (transparent) {
        result.transparentIndex = int(palette.size());
        palette.append(qRgba(0, 0, 0, 0));
    }
    if (palette.isEmpty())
        palette.append(kOpaque);

    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::uint8_t* out = result.pixels.data() + std::size_t(y) * std::size_t(result.width);
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                out[x] = std::uint8_t(result.transparentIndex);
            else
                out[x] = std::uint8_t(fits ? exact.value(row[x] | kOpaque) : table[row[x] & 0xffffffu]);
        }
    }
    result.palette = std::move(palette);
    return result;
}

} // namespace platform::drawing
