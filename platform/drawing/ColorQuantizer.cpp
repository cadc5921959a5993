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
    int low = 0; // on the longest axis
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
            box.low = low[axis];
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
        // Cut at the value below which half of the box's pixels lie, found from a histogram of
        // that channel, so that a split costs one pass whatever the number of colours. Both
        // halves keep a colour: the lowest value lies below the cut, the highest at or above it.
        std::array<std::uint64_t, 256> histogram{};
        for (std::size_t i = box.begin; i < box.end; ++i)
            histogram[std::size_t(Channel(colours[i].rgb, axis))] += colours[i].count;
        int value = box.low;
        for (std::uint64_t seen = 0; value < box.low + box.range; ++value) {
            seen += histogram[std::size_t(value)];
            if (seen * 2 >= box.count)
                break;
        }
        // When the highest value alone holds half the pixels, the cut falls just below it.
        const int cutValue = std::min(value + 1, box.low + box.range);
        const auto first = colours.begin() + std::ptrdiff_t(box.begin);
        const auto middle = std::partition(
            first, colours.begin() + std::ptrdiff_t(box.end),
            [axis, cutValue](const ColourCount& c) { return Channel(c.rgb, axis) < cutValue; });
        const std::size_t cut = std::size_t(middle - colours.begin());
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

constexpr int kRefinements = 2;
// Refining compares every distinct colour with the palette; past this many colours (a large
// photograph) the boxes' means stand, which costs one pass a split.
constexpr std::size_t kRefineColours = std::size_t(1) << 18;

int Squared(int d) {
    return d * d;
}

// The pixel-weighted mean of the colours of each entry; an entry left without colours keeps its
// colour from before.
std::vector<QRgb> Means(const std::vector<ColourCount>& colours, const std::vector<std::uint32_t>& entryOf,
                        std::size_t entries, const std::vector<QRgb>& before) {
    struct Sum {
        std::uint64_t r = 0, g = 0, b = 0, n = 0;
    };
    std::vector<Sum> sums(entries);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        Sum& sum = sums[entryOf[i]];
        const ColourCount& c = colours[i];
        sum.r += std::uint64_t(Channel(c.rgb, 0)) * c.count;
        sum.g += std::uint64_t(Channel(c.rgb, 1)) * c.count;
        sum.b += std::uint64_t(Channel(c.rgb, 2)) * c.count;
        sum.n += c.count;
    }
    std::vector<QRgb> means(entries);
    for (std::size_t e = 0; e < entries; ++e) {
        const Sum& s = sums[e];
        means[e] =
            s.n ? qRgb(int((s.r + s.n / 2) / s.n), int((s.g + s.n / 2) / s.n), int((s.b + s.n / 2) / s.n))
                : (e < before.size() ? before[e] : kOpaque);
    }
    return means;
}

// Finds the entry nearest to a colour (squared distance over red, green and blue): the entries
// sorted by green, searched outwards from the colour's green until green alone is farther.
class NearestEntry {
public:
    explicit NearestEntry(const std::vector<QRgb>& entries) : entries_(entries), order_(entries.size()) {
        for (std::size_t i = 0; i < order_.size(); ++i)
            order_[i] = std::uint32_t(i);
        std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
            return qGreen(entries_[a]) < qGreen(entries_[b]);
        });
    }

    std::uint32_t Of(std::uint32_t rgb) const {
        const int r = Channel(rgb, 0), g = Channel(rgb, 1), b = Channel(rgb, 2);
        const auto start =
            std::lower_bound(order_.begin(), order_.end(), g,
                             [this](std::uint32_t e, int green) { return qGreen(entries_[e]) < green; });
        int best = INT_MAX;
        std::uint32_t found = order_.empty() ? 0 : order_.front();
        const auto consider = [&](std::uint32_t e) {
            const QRgb c = entries_[e];
            const int d = Squared(qRed(c) - r) + Squared(qGreen(c) - g) + Squared(qBlue(c) - b);
            if (d < best) {
                best = d;
                found = e;
            }
        };
        for (auto up = start; up != order_.end() && Squared(qGreen(entries_[*up]) - g) < best; ++up)
            consider(*up);
        for (auto down = start; down != order_.begin() && Squared(qGreen(entries_[*(down - 1)]) - g) < best;
             --down)
            consider(*(down - 1));
        return found;
    }

private:
    const std::vector<QRgb>& entries_;
    std::vector<std::uint32_t> order_;
};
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
        std::vector<std::uint32_t> entryOf(colours.size());
        for (const Box& box : boxes) {
            for (std::size_t i = box.begin; i < box.end; ++i)
                entryOf[i] = std::uint32_t(&box - boxes.data());
        }
        std::vector<QRgb> entries = Means(colours, entryOf, boxes.size(), {});
        // The boxes only start the palette: each colour then goes to its nearest entry and each
        // entry moves to the mean of its colours, which pulls in the entries of wide boxes.
        const bool refine = colours.size() <= kRefineColours;
        for (int round = 0; refine && round < kRefinements; ++round) {
            const NearestEntry nearest(entries);
            for (std::size_t i = 0; i < colours.size(); ++i)
                entryOf[i] = nearest.Of(colours[i].rgb);
            entries = Means(colours, entryOf, entries.size(), entries);
        }
        if (refine) {
            const NearestEntry nearest(entries);
            for (const ColourCount& c : colours)
                table[c.rgb] = nearest.Of(c.rgb);
        } else {
            for (std::size_t i = 0; i < colours.size(); ++i)
                table[colours[i].rgb] = entryOf[i];
        }
        palette = QList<QRgb>(entries.begin(), entries.end());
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
