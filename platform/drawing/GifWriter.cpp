/*
 * Reduces the image to a palette with ColorQuantizer and streams it row by row through giflib into
 * the caller's device. The image and the quantizer's result are checked before the encoder opens,
 * so those failures write nothing. After opening, ok makes later steps skip once one fails, and
 * control still reaches EGifCloseFile, which releases the handle.
 */
#include "platform/drawing/GifWriter.h"

#include "platform/drawing/ColorQuantizer.h"

#include <QIODevice>
#include <cstddef>
#include <gif_lib.h>
#include <vector>

namespace platform::drawing {

namespace {
// giflib's output callback: UserData is the device given to EGifOpen, and a result other than
// length, such as -1, tells giflib the write failed.
int WriteToDevice(GifFileType* gif, const GifByteType* data, int length) {
    auto* device = static_cast<QIODevice*>(gif->UserData);
    return int(device->write(reinterpret_cast<const char*>(data), length));
}

Status GifError(int code) {
    const char* text = GifErrorString(code);
    return Status::Error(QStringLiteral("The GIF encoder failed: %1").arg(QString::fromUtf8(text ? text : "unknown error")));
}
} // namespace

Status GifWriter::Write(const QImage& image, QIODevice& device) {
    if (image.isNull())
        return Status::Error(QStringLiteral("There is no image to save."));
    if (image.width() > 65535 || image.height() > 65535)
        return Status::Error(QStringLiteral("A GIF image can be at most 65535 pixels wide and high."));

    const IndexedImage indexed = ColorQuantizer::Quantize(image);
    // The quantizer's working copy of a large image may not have been allocated.
    if (indexed.width != image.width() || indexed.height != image.height() ||
        indexed.pixels.size() != std::size_t(image.width()) * std::size_t(image.height()))
        return Status::Error(QStringLiteral("There is not enough memory to save the image as GIF."));
    // The colour table's size must be a power of two.
    int tableSize = 2;
    // Five colours take the size through 2 and 4 to 8; an empty or one-colour palette still gets
    // 2.
    while (tableSize < indexed.palette.size())
        tableSize *= 2;
    std::vector<GifColorType> colours(std::size_t(tableSize), GifColorType{0, 0, 0});
    for (int i = 0; i < indexed.palette.size(); ++i) {
        const QRgb c = indexed.palette[i];
        colours[std::size_t(i)] = GifColorType{GifByteType(qRed(c)), GifByteType(qGreen(c)), GifByteType(qBlue(c))};
    }

    int error = 0;
    GifFileType* gif = EGifOpen(&device, &WriteToDevice, &error);
    if (!gif)
        return GifError(error);
    // Must precede the screen descriptor, which writes the version; the graphic control extension
    // needs GIF89a.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(tableSize, colours.data());
    bool ok = map && EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, map) == GIF_OK;
    GifFreeMapObject(map); // the encoder keeps its own copy
    if (ok && indexed.transparentIndex >= 0) {
        // Graphic control extension: transparency flag, no delay, the transparent index.
        const GifByteType control[4] = {0x01, 0, 0, GifByteType(indexed.transparentIndex)};
        // The extension applies to the image that follows, so it goes before the image descriptor.
        ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < image.height(); ++y) {
        // Multiplied as size_t because the offset can exceed an int at 65535 x 65535 pixels.
        auto* row = const_cast<GifPixelType*>(indexed.pixels.data() + std::size_t(y) * std::size_t(image.width()));
        ok = EGifPutLine(gif, row, image.width()) == GIF_OK;
    }
    // Read now, since closing frees gif.
    const int lastError = gif->Error;
    int closeError = 0;
    const bool closed = EGifCloseFile(gif, &closeError) == GIF_OK;
    // An encoding failure outranks a close failure; lastError can be 0, for instance when map
    // could not be allocated.
    if (!ok)
        return GifError(lastError ? lastError : E_GIF_ERR_WRITE_FAILED);
    if (!closed)
        return GifError(closeError);
    return Status::Ok();
}

} // namespace platform::drawing
