#include "platform/drawing/ColorQuantizer.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace platform::drawing {

namespace {
constexpr QRgb kOpaque = 0xff000000u;
// Median cut works on a histogram of 5 bits per channel.
constexpr int kBins = 1 << 15;

int Bin(QRgb c) {
    return (qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3);
}

struct BinStats {
    std::uint64_t count = 0;
    std::uint64_t red = 0, green = 0, blue = 0;
};

struct Box {
    std::vector<int> bins;
    std::uint64_t count = 0;
    int longestAxis = 0; // 0 red, 1 green, 2 blue
    int range = 0;
};

int Component(int bin, int axis) {
    return (bin >> (10 - 5 * axis)) & 31;
}

void Measure(Box& box, const std::vector<BinStats>& stats) {
    std::array<int, 3> low{31, 31, 31}, high{0, 0, 0};
    box.count = 0;
    for (int bin : box.bins) {
        box.count += stats[bin].count;
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], Component(bin, axis));
            high[axis] = std::max(high[axis], Component(bin, axis));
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

// Splits boxes, the most populous splittable one first, until there are enough of them.
std::vector<Box> MedianCut(const std::vector<BinStats>& stats, int colors) {
    std::vector<Box> boxes(1);
    for (int bin = 0; bin < kBins; ++bin)
        if (stats[bin].count)
            boxes[0].bins.push_back(bin);
    Measure(boxes[0], stats);
    while (int(boxes.size()) < colors) {
        auto target = std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
            const bool aSplits = a.bins.size() > 1, bSplits = b.bins.size() > 1;
            if (aSplits != bSplits)
                return !aSplits;
            return a.count * std::uint64_t(a.range + 1) < b.count * std::uint64_t(b.range + 1);
        });
        if (target->bins.size() < 2)
            break;
        Box& box = *target;
        const int axis = box.longestAxis;
        std::sort(box.bins.begin(), box.bins.end(),
                  [axis](int a, int b) { return Component(a, axis) < Component(b, axis); });
        // Cut where half of the pixels lie on each side, keeping both halves non-empty.
        std::uint64_t seen = 0;
        std::size_t cut = 1;
        for (; cut < box.bins.size() - 1; ++cut) {
            seen += stats[box.bins[cut - 1]].count;
            if (seen * 2 >= box.count)
                break;
        }
        Box upper;
        upper.bins.assign(box.bins.begin() + std::ptrdiff_t(cut), box.bins.end());
        box.bins.resize(cut);
        Measure(box, stats);
        Measure(upper, stats);
        boxes.push_back(std::move(upper));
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
    std::vector<std::uint8_t> binIndex;
    if (fits) {
        palette.resize(exact.size());
        for (auto it = exact.cbegin(); it != exact.cend(); ++it)
            palette[it.value()] = it.key();
    } else {
        std::vector<BinStats> stats(kBins);
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(row[x]) == 0)
                    continue;
                BinStats& s = stats[Bin(row[x])];
                ++s.count;
                s.red += qRed(row[x]);
                s.green += qGreen(row[x]);
                s.blue += qBlue(row[x]);
            }
        }
        const std::vector<Box> boxes = MedianCut(stats, maxColors - (transparent ? 1 : 0));
        binIndex.assign(kBins, 0);
        for (const Box& box : boxes) {
            std::uint64_t r = 0, g = 0, b = 0;
            for (int bin : box.bins) {
                r += stats[bin].red;
                g += stats[bin].green;
                b += stats[bin].blue;
                binIndex[bin] = std::uint8_t(palette.size());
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
                out[x] = std::uint8_t(fits ? exact.value(row[x] | kOpaque) : binIndex[Bin(row[x])]);
        }
    }
    result.palette = std::move(palette);
    return result;
}

} // namespace platform::drawing
