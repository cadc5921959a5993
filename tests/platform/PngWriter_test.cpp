/*
 * Saves generated images as PNG and checks both the raw header and the pixels that Qt's own reader
 * decodes. Desktop() builds the test pictures and SaveAndRead() takes them through
 * ImageHelper::Save to a temporary file and back. The tests then compare the colour type in the
 * header with what the image's transparency calls for, and the decoded pixels with the source. A
 * last test calls PngWriter::Write directly on a device that can't take the bytes.
 */
#include "platform/drawing/ImageHelper.h"
#include "platform/drawing/PngWriter.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::drawing::ImageFormat;
using platform::drawing::ImageHelper;
using platform::drawing::PngWriter;

namespace {

// Flat areas, a gradient, text-like marks and noise: every PNG filter gets rows it suits best.
QImage Desktop(QSize size, QImage::Format format) {
    // A new QImage holds undefined pixels; the gradient below covers the whole rectangle, so
    // nothing undefined is left. Drawing is done in the premultiplied format and converted at the
    // end, so one routine serves whatever format a case asks for.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(30, 60, 110));
    gradient.setColorAt(1, QColor(200, 120, 40));
    painter.fillRect(image.rect(), gradient);
    painter.fillRect(QRect(QPoint(size.width() / 4, size.height() / 4), size / 2), QColor(235, 235, 235));
    // A fixed seed gives the same picture on each run, so a failure can be repeated.
    QRandomGenerator random(7);
    // Marks of 5 by 8 pixels at steps of 7 and 12 leave gaps between them, like lines of text. For
    // very small sizes the bounds cross and the loops don't run: at height 1 the start is 4 and
    // the limit -9.
    for (int y = size.height() / 4 + 4; y < size.height() * 3 / 4 - 9; y += 12)
        for (int x = size.width() / 4 + 3; x < size.width() * 3 / 4 - 5; x += 7)
            painter.fillRect(x, y, 5, 8, QColor::fromRgb(random.bounded(80), random.bounded(80), 90));
    // Painting ends before the scan lines are written directly, so the noise goes over the
    // finished drawing.
    painter.end();
    // Noise fills the left eighth of every third row. Widths below 8 get none, since the division
    // gives 0. qRgb sets alpha to 255, so the picture stays fully opaque, which the RGB cases
    // depend on.
    for (int y = 0; y < size.height(); y += 3) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width() / 8; ++x)
            row[x] = qRgb(random.bounded(256), random.bounded(256), random.bounded(256));
    }
    return image.convertToFormat(format);
}

struct Written {
    // Stays -1 when the header isn't recognised, which matches none of the expected types.
    int colourType = -1;
    QImage decoded;
    qint64 bytes = 0;
};

// If the file can't be opened, the default result comes back; its -1 colour type and null image
// then fail the caller's checks. The temporary directory goes away on return, so the bytes are
// read into memory first.
Written SaveAndRead(const QImage& image) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("shot.png"));
    const platform::Status saved = ImageHelper::Save(image, path, ImageFormat::Png);
    EXPECT_TRUE(saved.ok()) << saved.message().toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    Written written;
    written.bytes = bytes.size();
    // The IHDR chunk follows the 8-byte signature; its colour type is the tenth of its 13 bytes.
    if (bytes.size() > 25 && bytes.startsWith("\x89PNG\r\n\x1a\n") && bytes.mid(12, 4) == "IHDR")
        written.colourType = std::uint8_t(bytes[25]);
    // The same bytes whose header was inspected are decoded, with the format named so that the
    // reader doesn't pick another one.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    written.decoded = reader.read();
    EXPECT_FALSE(written.decoded.isNull()) << reader.errorString().toStdString();
    return written;
}

// Colour types as the PNG header stores them.
constexpr int kRgb = 2, kPalette = 3, kRgba = 6;

} // namespace

// An image without a transparent pixel goes to the file as RGB, whatever format it is held in,
// and comes back pixel for pixel without an alpha channel.
TEST(PngWriter, AnOpaqueImageDecodesToTheSamePixelsWithoutAlpha) {
    struct Case {
        const char* name;
        QImage image;
        int colourType;
    };
    // Carries a colour space and a text entry besides its pixels; these must not change the colour
    // type or the decoded pixels.
    QImage tagged = Desktop(QSize(64, 40), QImage::Format_ARGB32);
    tagged.setColorSpace(QColorSpace::SRgb);
    tagged.setText(QStringLiteral("Title"), QStringLiteral("kept by the writer that takes it"));
    const Case cases[] = {
        {"RGB32", Desktop(QSize(301, 177), QImage::Format_RGB32), kRgb},
        {"ARGB32, every alpha 255", Desktop(QSize(301, 177), QImage::Format_ARGB32), kRgb},
        {"premultiplied, every alpha 255", Desktop(QSize(301, 177), QImage::Format_ARGB32_Premultiplied),
         kRgb},
        {"RGB888", Desktop(QSize(97, 31), QImage::Format_RGB888), kRgb},
        {"RGBA8888, every alpha 255", Desktop(QSize(97, 31), QImage::Format_RGBA8888), kRgb},
        {"one pixel", Desktop(QSize(1, 1), QImage::Format_ARGB32), kRgb},
        {"one column", Desktop(QSize(1, 50), QImage::Format_RGB32), kRgb},
        {"one row", Desktop(QSize(50, 1), QImage::Format_RGB32), kRgb},
        // More than one IDAT chunk of image data.
        {"noise of several megabytes", Desktop(QSize(1600, 1200), QImage::Format_RGB32), kRgb},
        {"with colour space and text", tagged, kRgb},
        {"palette", Desktop(QSize(64, 40), QImage::Format_RGB32).convertToFormat(QImage::Format_Indexed8),
         kPalette},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Written written = SaveAndRead(c.image);
        EXPECT_EQ(written.colourType, c.colourType);
        // Stops here on a size mismatch, a null image included, before the pixels are compared.
        ASSERT_EQ(written.decoded.size(), c.image.size());
        EXPECT_FALSE(written.decoded.hasAlphaChannel());
        // QImage's comparison also requires equal formats, so both sides are brought to RGB32
        // first.
        EXPECT_TRUE(written.decoded.convertToFormat(QImage::Format_RGB32) ==
                    c.image.convertToFormat(QImage::Format_RGB32));
    }
}

// Any pixel short of opaque keeps the alpha channel: an ellipse cut-out keeps its transparent
// corners and its soft edge.
TEST(PngWriter, TransparentPixelsAreKept) {
    QImage ellipse(240, 160, QImage::Format_ARGB32_Premultiplied);
    // Clears the undefined pixels first; the corners the ellipse never touches must be transparent
    // rather than random.
    ellipse.fill(Qt::transparent);
    {
        QPainter painter(&ellipse);
        painter.setRenderHint(QPainter::Antialiasing);
        // The brush texture is opaque, so all transparency comes from the area outside the ellipse
        // and from its antialiased edge.
        painter.setBrush(QImage(Desktop(ellipse.size(), QImage::Format_RGB32)));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(ellipse.rect());
    }
    QImage onePixel = Desktop(QSize(33, 21), QImage::Format_ARGB32);
    // This is the very last pixel of a 33 by 21 image, so a search for transparency that stopped
    // early would miss it.
    onePixel.setPixel(32, 20, qRgba(10, 20, 30, 0));
    QImage halfAlpha = Desktop(QSize(33, 21), QImage::Format_ARGB32);
    // Alpha 128 is neither clear nor opaque: a search that looked only for alpha 0 would drop the
    // channel.
    halfAlpha.setPixel(5, 7, qRgba(10, 20, 30, 128));
    const struct {
        const char* name;
        QImage image;
    } cases[] = {
        {"ellipse cut-out", ellipse}, {"one clear pixel", onePixel}, {"one half-clear pixel", halfAlpha}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(PngWriter::HasTransparentPixel(c.image));
        const Written written = SaveAndRead(c.image);
        EXPECT_EQ(written.colourType, kRgba);
        ASSERT_EQ(written.decoded.size(), c.image.size());
        EXPECT_TRUE(written.decoded.hasAlphaChannel());
        // ARGB32 compares the colour bits too, so the 10, 20, 30 beneath the fully clear pixel has
        // to survive as well.
        EXPECT_TRUE(written.decoded.convertToFormat(QImage::Format_ARGB32) ==
                    c.image.convertToFormat(QImage::Format_ARGB32));
    }
    EXPECT_EQ(qAlpha(SaveAndRead(ellipse).decoded.pixel(0, 0)), 0) << "the corner stays clear";
}

// A device that refuses the bytes gives its reason, not a file that seems written.
TEST(PngWriter, AFailedWriteSaysWhy) {
    // The buffer is never opened, so writing to it fails.
    QBuffer closed;
    const platform::Status written = PngWriter::Write(Desktop(QSize(20, 20), QImage::Format_RGB32), closed);
    EXPECT_FALSE(written.ok());
    EXPECT_FALSE(written.message().isEmpty());
}
