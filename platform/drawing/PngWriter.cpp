#include "platform/drawing/PngWriter.h"

#include <QColorSpace>
#include <QIODevice>
#include <QImageWriter>
#include <QPixelFormat>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace platform::drawing {

namespace {

// libdeflate's level 6 gives files a little smaller than zlib's default level at about a third
// of its time on screenshots; higher levels cost far more time for less than 1 % (bench_render).
constexpr int kDefaultLevel = 6;
// Image data is cut into IDAT chunks of this size: any size is valid, moderate ones suit
// streaming readers.
constexpr std::size_t kChunkBytes = std::size_t(1) << 20;
// Filtering takes about as long as deflating; on a few threads it is a small part. Small images
// are filtered on the calling thread alone.
constexpr int kMaxThreads = 4;
constexpr int kRowsPerBand = 128;

enum : std::uint8_t { kFilterNone = 0, kFilterSub = 1, kFilterUp = 2, kFilterAverage = 3, kFilterPaeth = 4 };

bool QtWritesIt(const QImage& image) {
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16:
        return true;
    default:
        break;
    }
    const QPixelFormat pixel = image.pixelFormat();
    return pixel.redSize() > 8 || pixel.greenSize() > 8 || pixel.blueSize() > 8 || pixel.alphaSize() > 8 ||
           image.colorSpace().isValid() || !image.textKeys().isEmpty() || !image.offset().isNull();
}

Status WriteWithQt(const QImage& image, QIODevice& device, int quality) {
    QImageWriter writer(&device, "png");
    writer.setQuality(quality);
    if (!writer.write(image))
        return Status::Error(writer.errorString());
    return Status::Ok();
}

void Put32(std::uint8_t* at, std::uint32_t value) {
    at[0] = std::uint8_t(value >> 24);
    at[1] = std::uint8_t(value >> 16);
    at[2] = std::uint8_t(value >> 8);
    at[3] = std::uint8_t(value);
}

Status WriteChunk(QIODevice& device, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    Put32(head, std::uint32_t(size));
    std::memcpy(head + 4, type, 4);
    std::uint32_t crc = libdeflate_crc32(0, head + 4, 4);
    if (size)
        crc = libdeflate_crc32(crc, data, size);
    std::uint8_t tail[4];
    Put32(tail, crc);
    if (device.write(reinterpret_cast<const char*>(head), 8) != 8 ||
        (size && device.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) ||
        device.write(reinterpret_cast<const char*>(tail), 4) != 4)
        return Status::Error(device.errorString());
    return Status::Ok();
}

// One row of the image as PNG bytes: R, G, B (and A) from Qt's 0xAARRGGBB pixels.
void PackRow(const QImage& image, int y, int channels, std::uint8_t* __restrict out) {
    const QRgb* __restrict pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const int width = image.width();
    if (channels == 3) {
        for (int x = 0; x < width; ++x) {
            const QRgb p = pixels[x];
            out[3 * x] = std::uint8_t(p >> 16);
            out[3 * x + 1] = std::uint8_t(p >> 8);
            out[3 * x + 2] = std::uint8_t(p);
        }
        return;
    }
    for (int x = 0; x < width; ++x) {
        const QRgb p = pixels[x];
        out[4 * x] = std::uint8_t(p >> 16);
        out[4 * x + 1] = std::uint8_t(p >> 8);
        out[4 * x + 2] = std::uint8_t(p);
        out[4 * x + 3] = std::uint8_t(p >> 24);
    }
}

// Bytes taken as signed, summed by size: the usual measure of how well a filtered row compresses.
unsigned Cost(const std::uint8_t* __restrict row, int n) {
    unsigned sum = 0;
    for (int i = 0; i < n; ++i) {
        const int v = std::int8_t(row[i]);
        sum += unsigned(v < 0 ? -v : v);
    }
    return sum;
}

// The row filtered each of the ways PNG offers; the one with the smallest cost is written as the
// filter byte and n bytes to out. scratch holds 4 * n bytes.
void FilterRow(const std::uint8_t* __restrict cur, const std::uint8_t* __restrict prev, int n, int bpp,
               std::uint8_t* __restrict scratch, std::uint8_t* __restrict out) {
    std::uint8_t* __restrict sub = scratch;
    std::uint8_t* __restrict up = scratch + n;
    std::uint8_t* __restrict average = scratch + 2 * n;
    std::uint8_t* __restrict paeth = scratch + 3 * n;
    for (int i = 0; i < bpp; ++i) {
        sub[i] = cur[i];
        average[i] = std::uint8_t(cur[i] - (prev[i] >> 1));
        paeth[i] = std::uint8_t(cur[i] - prev[i]);
    }
    for (int i = bpp; i < n; ++i)
        sub[i] = std::uint8_t(cur[i] - cur[i - bpp]);
    for (int i = 0; i < n; ++i)
        up[i] = std::uint8_t(cur[i] - prev[i]);
    for (int i = bpp; i < n; ++i)
        average[i] = std::uint8_t(cur[i] - ((cur[i - bpp] + prev[i]) >> 1));
    for (int i = bpp; i < n; ++i) {
        const int a = cur[i - bpp], b = prev[i], c = prev[i - bpp];
        const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
        const int predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
        paeth[i] = std::uint8_t(cur[i] - predicted);
    }
    const std::uint8_t* rows[] = {cur, sub, up, average, paeth};
    int best = kFilterNone;
    unsigned bestCost = Cost(cur, n);
    for (int filter = kFilterSub; filter <= kFilterPaeth; ++filter)
        if (const unsigned cost = Cost(rows[filter], n); cost < bestCost) {
            bestCost = cost;
            best = filter;
        }
    out[0] = std::uint8_t(best);
    std::memcpy(out + 1, rows[best], std::size_t(n));
}

struct CompressorFree {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

Status OutOfMemory(const QImage& image) {
    return Status::Error(
        QStringLiteral("There is not enough memory to write the image of %1 x %2 pixels as PNG.")
            .arg(image.width())
            .arg(image.height()));
}

} // namespace

bool PngWriter::HasTransparentPixel(const QImage& image) {
    if (!image.hasAlphaChannel())
        return false;
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        return HasTransparentPixel(image.convertToFormat(QImage::Format_ARGB32));
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb all = 0xffffffff;
        for (int x = 0; x < image.width(); ++x)
            all &= pixels[x];
        if (qAlpha(all) != 255)
            return true;
    }
    return false;
}

Status PngWriter::Write(const QImage& source, QIODevice& device, int quality) {
    if (source.isNull())
        return Status::Error(QStringLiteral("There is no image to save."));
    if (!device.isWritable())
        return Status::Error(QStringLiteral("The file is not open for writing."));
    const bool transparent = HasTransparentPixel(source);
    QImage image = source;
    if (QtWritesIt(image)) {
        // An opaque picture gains nothing from an alpha channel but a quarter more bytes.
        if (!transparent && image.hasAlphaChannel())
            image = image.convertToFormat(QImage::Format_RGB32);
        return WriteWithQt(image, device, quality);
    }
    // Opaque 32-bit pixels are packed as they are (with every alpha 255, premultiplied is
    // straight); other formats and premultiplied transparency go through Qt's own conversion, so
    // that the file holds the pixels Qt's reader and writer see.
    const QImage::Format format = image.format();
    if (transparent ? format != QImage::Format_ARGB32
                    : format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
                          format != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return OutOfMemory(source);

    const int level = quality < 0 ? kDefaultLevel : (100 - std::min(quality, 100)) * 9 / 91;
    const int channels = transparent ? 4 : 3;
    const int n = image.width() * channels;
    const std::size_t stride = std::size_t(n) + 1;
    // Rows are filtered in bands on a few threads, each band from the row above it, and the
    // threads are joined before the one deflate stream is made.
    const int bands = std::clamp(std::min(int(std::thread::hardware_concurrency()), kMaxThreads), 1,
                                 std::max(1, image.height() / kRowsPerBand));
    // Left uninitialised: zero-filling these would cost as much as a third of the encoding, and
    // every byte is written before it is read.
    std::unique_ptr<std::uint8_t[]> filtered, work, compressed;
    const std::size_t filteredSize = stride * std::size_t(image.height());
    std::unique_ptr<libdeflate_compressor, CompressorFree> compressor(libdeflate_alloc_compressor(level));
    if (!compressor)
        return OutOfMemory(source);
    try {
        filtered = std::make_unique_for_overwrite<std::uint8_t[]>(filteredSize);
        work = std::make_unique_for_overwrite<std::uint8_t[]>(std::size_t(bands) * 6 * std::size_t(n));
    } catch (const std::bad_alloc&) {
        return OutOfMemory(source);
    }
    const auto filterBand = [&](int band) {
        const int top = image.height() * band / bands, bottom = image.height() * (band + 1) / bands;
        std::uint8_t* cur = work.get() + std::size_t(band) * 6 * std::size_t(n);
        std::uint8_t* prev = cur + n;
        std::uint8_t* scratch = cur + 2 * n;
        if (top > 0)
            PackRow(image, top - 1, channels, prev);
        else
            std::memset(prev, 0, std::size_t(n));
        for (int y = top; y < bottom; ++y) {
            PackRow(image, y, channels, cur);
            FilterRow(cur, prev, n, channels, scratch, filtered.get() + std::size_t(y) * stride);
            std::swap(cur, prev);
        }
    };
    std::vector<std::thread> threads;
    for (int band = 1; band < bands; ++band) {
        try {
            threads.emplace_back(filterBand, band);
        } catch (const std::system_error&) {
            filterBand(band); // no thread to be had: this one does it
        }
    }
    filterBand(0);
    for (std::thread& thread : threads)
        thread.join();
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filteredSize);
    try {
        compressed = std::make_unique_for_overwrite<std::uint8_t[]>(bound);
    } catch (const std::bad_alloc&) {
        return OutOfMemory(source);
    }
    const std::size_t size =
        libdeflate_zlib_compress(compressor.get(), filtered.get(), filteredSize, compressed.get(), bound);
    if (size == 0)
        return OutOfMemory(source);
    filtered.reset();

    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (device.write(signature, 8) != 8)
        return Status::Error(device.errorString());
    std::uint8_t header[13] = {};
    Put32(header, std::uint32_t(image.width()));
    Put32(header + 4, std::uint32_t(image.height()));
    header[8] = 8;                   // bits a channel
    header[9] = transparent ? 6 : 2; // RGBA : RGB
    if (Status written = WriteChunk(device, "IHDR", header, sizeof header); !written)
        return written;
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0) {
        std::uint8_t physical[9] = {};
        Put32(physical, std::uint32_t(image.dotsPerMeterX()));
        Put32(physical + 4, std::uint32_t(image.dotsPerMeterY()));
        physical[8] = 1; // per metre
        if (Status written = WriteChunk(device, "pHYs", physical, sizeof physical); !written)
            return written;
    }
    for (std::size_t at = 0; at < size; at += kChunkBytes)
        if (Status written =
                WriteChunk(device, "IDAT", compressed.get() + at, std::min(kChunkBytes, size - at));
            !written)
            return written;
    return WriteChunk(device, "IEND", nullptr, 0);
}

} // namespace platform::drawing
