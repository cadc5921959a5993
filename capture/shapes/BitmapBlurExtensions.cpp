#include "capture/shapes/BitmapBlurExtensions.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace capture {
namespace {

// Windows of up to this many pixels are averaged with 32-bit sums and a float reciprocal. A sum
// is then at most 255 * 8192 < 2^21, so (sum + 0.5) is exact and (sum + 0.5) * fl(1 / count) is
// within 256 * 2^-23 = 2^-15 of (sum + 0.5) / count, which itself lies at least 0.5 / count >=
// 2^-14 away from an integer: truncating it gives exactly sum / count in integers. Wider windows
// use 64-bit sums and integer division, which cannot overflow for any image.
constexpr qsizetype kFastWindow = 8192;
constexpr qsizetype kBytesPerPixel = 4;

// Running sums of one row, one plain integer per channel; the mean by a float reciprocal or by
// integer division, whichever the divisor is.
template <class Sum, class Div> struct ScalarRowSums {
    Sum sum[3] = {0, 0, 0};

    using Divisor = Div;

    void Add(const uchar* p) {
        for (int c = 0; c < 3; ++c)
            sum[c] += p[c];
    }
    void Subtract(const uchar* p) {
        for (int c = 0; c < 3; ++c)
            sum[c] -= p[c];
    }
    void Slide(const uchar* entering, const uchar* leaving) {
        for (int c = 0; c < 3; ++c)
            sum[c] += entering[c] - leaving[c];
    }
    static uchar Mean(Sum s, float reciprocal) {
        return static_cast<uchar>(static_cast<std::int32_t>((static_cast<float>(s) + 0.5f) * reciprocal));
    }
    static uchar Mean(Sum s, qsizetype count) { return static_cast<uchar>(s / count); }
    void Store(uchar* p, Divisor divisor) const {
        for (int c = 0; c < 3; ++c)
            p[c] = Mean(sum[c], divisor);
        p[3] = 255;
    }
    void SlideRun(const uchar* entering, const uchar* leaving, uchar* dst, qsizetype count, Divisor divisor) {
        for (qsizetype i = 0; i < count; ++i) {
            Slide(entering + i * kBytesPerPixel, leaving + i * kBytesPerPixel);
            Store(dst + i * kBytesPerPixel, divisor);
        }
    }
};

// Running sums of one row in 32-bit lanes, the mean by a float reciprocal (see kFastWindow).
#if defined(__SSE2__)
struct FastRowSums {
    const float* reciprocals;
    __m128i sum = _mm_setzero_si128();

    using Divisor = float;
    Divisor For(qsizetype count) const { return reciprocals[count]; }

    static __m128i Load16(const uchar* p) {
        std::int32_t v;
        std::memcpy(&v, p, sizeof v);
        return _mm_unpacklo_epi8(_mm_cvtsi32_si128(v), _mm_setzero_si128());
    }
    static __m128i Load32(const uchar* p) { return _mm_unpacklo_epi16(Load16(p), _mm_setzero_si128()); }

    void Add(const uchar* p) { sum = _mm_add_epi32(sum, Load32(p)); }
    void Subtract(const uchar* p) { sum = _mm_sub_epi32(sum, Load32(p)); }
    // The difference fits 16 bits; widening it with its sign keeps one addition on the chain.
    void Slide(const uchar* entering, const uchar* leaving) {
        const __m128i d = _mm_sub_epi16(Load16(entering), Load16(leaving));
        sum = _mm_add_epi32(sum, _mm_srai_epi32(_mm_unpacklo_epi16(d, d), 16));
    }
    static __m128i Mean(__m128i s, __m128 reciprocal) {
        return _mm_cvttps_epi32(_mm_mul_ps(_mm_add_ps(_mm_cvtepi32_ps(s), _mm_set1_ps(0.5f)), reciprocal));
    }
    void Store(uchar* p, float reciprocal) const {
        __m128i q = Mean(sum, _mm_set1_ps(reciprocal));
        q = _mm_packus_epi16(_mm_packs_epi32(q, q), q);
        const std::uint32_t opaque = static_cast<std::uint32_t>(_mm_cvtsi128_si32(q)) | 0xFF000000u;
        std::memcpy(p, &opaque, sizeof opaque);
    }
    // count pixels that all have a pixel entering and one leaving; four at a time, so that loads
    // and stores are whole vectors.
    void SlideRun(const uchar* entering, const uchar* leaving, uchar* dst, qsizetype count,
                  float reciprocal) {
        const __m128 r = _mm_set1_ps(reciprocal);
        const __m128i zero = _mm_setzero_si128();
        const __m128i opaque = _mm_set1_epi32(static_cast<std::int32_t>(0xFF000000u));
        const auto widen = [](__m128i d, bool high) {
            return _mm_srai_epi32(high ? _mm_unpackhi_epi16(d, d) : _mm_unpacklo_epi16(d, d), 16);
        };
        qsizetype i = 0;
        for (; i + 4 <= count; i += 4) {
            const __m128i e =
                _mm_loadu_si128(reinterpret_cast<const __m128i*>(entering + i * kBytesPerPixel));
            const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(leaving + i * kBytesPerPixel));
            const __m128i d01 = _mm_sub_epi16(_mm_unpacklo_epi8(e, zero), _mm_unpacklo_epi8(l, zero));
            const __m128i d23 = _mm_sub_epi16(_mm_unpackhi_epi8(e, zero), _mm_unpackhi_epi8(l, zero));
            const __m128i s0 = _mm_add_epi32(sum, widen(d01, false));
            const __m128i s1 = _mm_add_epi32(s0, widen(d01, true));
            const __m128i s2 = _mm_add_epi32(s1, widen(d23, false));
            const __m128i s3 = _mm_add_epi32(s2, widen(d23, true));
            sum = s3;
            const __m128i q01 = _mm_packs_epi32(Mean(s0, r), Mean(s1, r));
            const __m128i q23 = _mm_packs_epi32(Mean(s2, r), Mean(s3, r));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * kBytesPerPixel),
                             _mm_or_si128(_mm_packus_epi16(q01, q23), opaque));
        }
        for (; i < count; ++i) {
            Slide(entering + i * kBytesPerPixel, leaving + i * kBytesPerPixel);
            Store(dst + i * kBytesPerPixel, reciprocal);
        }
    }
};
#else
struct FastRowSums : ScalarRowSums<std::int32_t, float> {
    explicit FastRowSums(const float* r) : reciprocals(r) {}
    const float* reciprocals;
    Divisor For(qsizetype count) const { return reciprocals[count]; }
};
#endif

// Running sums of one row in 64-bit integers, for windows too wide for FastRowSums.
struct WideRowSums : ScalarRowSums<std::int64_t, qsizetype> {
    Divisor For(qsizetype count) const { return count; }
};

// The horizontal pass of one row from src into dst, which must not overlap. half < width.
// Split into three stretches so that the long middle one runs without tests: while x <= half
// nothing leaves the window, from x = width - half on nothing enters it.
template <class Sums> void BlurRow(const uchar* src, uchar* dst, qsizetype width, qsizetype half, Sums sums) {
    const auto at = [](auto* row, qsizetype x) { return row + x * kBytesPerPixel; };
    for (qsizetype x = 0; x < half; ++x)
        sums.Add(at(src, x));
    const qsizetype leaveFrom = half + 1;
    const qsizetype enterUntil = width - half;
    const qsizetype firstEnd = std::min(leaveFrom, width);
    for (qsizetype x = 0; x < firstEnd; ++x) {
        if (x < enterUntil)
            sums.Add(at(src, x + half));
        sums.Store(at(dst, x), sums.For(std::min(x + half, width - 1) + 1));
    }
    if (leaveFrom < enterUntil)
        sums.SlideRun(at(src, leaveFrom + half), at(src, leaveFrom - half - 1), at(dst, leaveFrom),
                      enterUntil - leaveFrom, sums.For(2 * half + 1));
    for (qsizetype x = std::max(leaveFrom, enterUntil); x < width; ++x) {
        sums.Subtract(at(src, x - half - 1));
        sums.Store(at(dst, x), sums.For(width - x + half));
    }
}

// Sums and means of all columns for one output row. Enter and Leave tell whether a row enters or
// leaves the window on this step. Simple loops over the whole row so that the compiler vectorises
// them; the alpha lanes average 255s and so stay 255.
// 1 / count for every count up to the window, for the 32-bit paths.
std::vector<float> Reciprocals(qsizetype window) {
    std::vector<float> table(static_cast<std::size_t>(std::min(window, kFastWindow) + 1), 0.0f);
    for (std::size_t c = 1; c < table.size(); ++c)
        table[c] = 1.0f / static_cast<float>(c);
    return table;
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(QUORVEL_BLUR_BASELINE)
// Chosen when the library loads, by what the processor offers; the results are the same. The
// resolver runs before a sanitizer's runtime is set up (gcc 12's ThreadSanitizer crashes in it),
// so sanitizer builds take the baseline loop alone (CMake option QUORVEL_BLUR_BASELINE).
#define QUORVEL_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QUORVEL_CLONES
#endif

// One output row of the vertical pass for every column at once, in a plain loop that the
// compiler vectorises.
QUORVEL_CLONES void ColumnStepFast(std::int32_t* __restrict sums, const uchar* __restrict entering,
                                   const uchar* __restrict leaving, uchar* __restrict out, qsizetype n,
                                   float reciprocal) {
    for (qsizetype i = 0; i < n; ++i) {
        const std::int32_t v = sums[i] + entering[i] - leaving[i];
        sums[i] = v;
        out[i] = static_cast<uchar>(static_cast<std::int32_t>((static_cast<float>(v) + 0.5f) * reciprocal));
    }
}

// Column sums in 32-bit lanes with float reciprocals; the alpha lanes average 255s and so stay 255.
struct FastColumnSums {
    std::vector<std::int32_t> sums;
    std::vector<float> reciprocals;

    FastColumnSums(qsizetype n, qsizetype window)
        : sums(static_cast<std::size_t>(n), 0), reciprocals(Reciprocals(window)) {}

    void Prime(const uchar* __restrict row, qsizetype n) {
        std::int32_t* __restrict s = sums.data();
        for (qsizetype i = 0; i < n; ++i)
            s[i] += row[i];
    }

    void Step(const uchar* entering, const uchar* leaving, uchar* out, qsizetype n, qsizetype count) {
        ColumnStepFast(sums.data(), entering, leaving, out, n, reciprocals[static_cast<std::size_t>(count)]);
    }
};

struct WideColumnSums {
    std::vector<std::int64_t> sums;

    WideColumnSums(qsizetype n, qsizetype) : sums(static_cast<std::size_t>(n), 0) {}

    void Prime(const uchar* row, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i)
            sums[static_cast<std::size_t>(i)] += row[i];
    }

    void Step(const uchar* entering, const uchar* leaving, uchar* out, qsizetype n, qsizetype count) {
        for (qsizetype i = 0; i < n; ++i) {
            std::int64_t& v = sums[static_cast<std::size_t>(i)];
            v += entering[i] - leaving[i];
            out[i] = static_cast<uchar>(v / count);
        }
    }
};

struct Pixels {
    uchar* bits;
    qsizetype bytesPerLine;
    qsizetype width;
    qsizetype height;

    uchar* Row(qsizetype y) const { return bits + y * bytesPerLine; }
    qsizetype RowBytes() const { return width * kBytesPerPixel; }
};

// The vertical pass, row by row so that memory is read in order and every column advances at
// once. produce(y, dst) writes the values the pass averages for row y (the original row, or its
// horizontal pass). Output rows are written over the image while later rows are still to be
// read, so a ring keeps the produced rows from the one leaving the window to the one entering it.
// half < height.
template <class Sums, class Produce> void SweepColumns(const Pixels& px, qsizetype half, Produce&& produce) {
    const qsizetype n = px.RowBytes();
    const qsizetype ringRows = std::min(2 * half + 2, px.height);
    std::vector<uchar> ring(static_cast<std::size_t>(ringRows * n));
    const auto slot = [&](qsizetype y) { return ring.data() + (y % ringRows) * n; };
    Sums sums(n, std::min(2 * half + 1, px.height));
    // Stands in for the row entering or leaving where there is none, near the top and bottom.
    const std::vector<uchar> zeros(static_cast<std::size_t>(n), 0);

    for (qsizetype y = 0; y < half; ++y) {
        produce(y, slot(y));
        sums.Prime(slot(y), n);
    }
    for (qsizetype y = 0; y < px.height; ++y) {
        const qsizetype enter = y + half;
        const qsizetype leave = y - half - 1;
        const uchar* entering = zeros.data();
        if (enter < px.height) {
            produce(enter, slot(enter));
            entering = slot(enter);
        }
        const uchar* leaving = leave >= 0 ? slot(leave) : zeros.data();
        const qsizetype count = std::min(enter, px.height - 1) - std::max<qsizetype>(y - half, 0) + 1;
        sums.Step(entering, leaving, px.Row(y), n, count);
    }
}

bool FastWindow(qsizetype half, qsizetype length) {
    return std::min(2 * half + 1, length) <= kFastWindow;
}

// A window as wide as the line covers all of it from every pixel, so larger halves change nothing;
// clamping keeps every index below twice the line's length.
qsizetype HalfFor(int range, qsizetype length) {
    return std::min<qsizetype>(range / 2, length - 1);
}

class RowBlur {
public:
    RowBlur(qsizetype width, qsizetype half)
        : width_(width), half_(half), fast_(FastWindow(half, width)),
          reciprocals_(Reciprocals(fast_ ? std::min(2 * half + 1, width) : 0)) {}

    void operator()(const uchar* src, uchar* dst) const {
        if (fast_)
            BlurRow(src, dst, width_, half_, FastRowSums{reciprocals_.data()});
        else
            BlurRow(src, dst, width_, half_, WideRowSums{});
    }

private:
    qsizetype width_;
    qsizetype half_;
    bool fast_;
    std::vector<float> reciprocals_;
};

template <class Produce> void Sweep(const Pixels& px, qsizetype half, Produce&& produce) {
    if (FastWindow(half, px.height))
        SweepColumns<FastColumnSums>(px, half, produce);
    else
        SweepColumns<WideColumnSums>(px, half, produce);
}

platform::Status CheckRange(int range) {
    if (range < 1)
        return platform::Status::Error(
            QStringLiteral("The blur range must be at least 1 (got %1).").arg(range));
    if ((range & 1) == 0)
        return platform::Status::Error(QStringLiteral("The blur range must be odd (got %1).").arg(range));
    return platform::Status::Ok();
}

// Checks the range, brings the image to a format with bytes B, G, R, A and runs the passes.
template <class Passes> platform::Status Run(QImage& bmp, int range, Passes passes) {
    platform::Status status = CheckRange(range);
    if (!status || bmp.isNull())
        return status;
    try {
        if (bmp.format() != QImage::Format_ARGB32 && bmp.format() != QImage::Format_RGB32)
            bmp.convertTo(QImage::Format_ARGB32);
        uchar* bits = bmp.bits();
        if (!bits)
            return platform::Status::Error(QStringLiteral("Not enough memory to blur the image."));
        passes(Pixels{bits, bmp.bytesPerLine(), bmp.width(), bmp.height()});
    } catch (const std::bad_alloc&) {
        return platform::Status::Error(QStringLiteral("Not enough memory to blur the image."));
    }
    return platform::Status::Ok();
}

} // namespace

platform::Status BitmapBlurExtensions::BlurHorizontal(QImage& bmp, int range) {
    return Run(bmp, range, [range](const Pixels& px) {
        const RowBlur blurRow(px.width, HalfFor(range, px.width));
        std::vector<uchar> buffer(static_cast<std::size_t>(px.RowBytes()));
        for (qsizetype y = 0; y < px.height; ++y) {
            blurRow(px.Row(y), buffer.data());
            std::memcpy(px.Row(y), buffer.data(), buffer.size());
        }
    });
}

platform::Status BitmapBlurExtensions::BlurVertical(QImage& bmp, int range) {
    return Run(bmp, range, [range](const Pixels& px) {
        Sweep(px, HalfFor(range, px.height), [&px](qsizetype y, uchar* dst) {
            std::memcpy(dst, px.Row(y), static_cast<std::size_t>(px.RowBytes()));
            for (qsizetype x = 0; x < px.width; ++x)
                dst[x * kBytesPerPixel + 3] = 255;
        });
    });
}

// Both passes in one sweep: each row gets its horizontal pass just before it enters the vertical
// window, so the image is read and written once.
platform::Status BitmapBlurExtensions::Blur(QImage& bmp, int range) {
    return Run(bmp, range, [range](const Pixels& px) {
        const RowBlur blurRow(px.width, HalfFor(range, px.width));
        Sweep(px, HalfFor(range, px.height), [&](qsizetype y, uchar* dst) { blurRow(px.Row(y), dst); });
    });
}

} // namespace capture
