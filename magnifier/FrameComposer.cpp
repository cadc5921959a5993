#include "magnifier/FrameComposer.h"

#include "magnifier/ScreenSource.h"

#include <QPainter>
#include <cstring>

namespace magnifier {

QImage FrameComposer::ComposeBlock(ScreenSource& screen, const Request& request, const QImage& cursor) {
    const QRect source = request.source;
    if (source.isEmpty())
        return {};
    const QRect onScreen = source & screen.Bounds();
    QImage block;
    if (onScreen == source)
        block = screen.Grab(source); // may be the shared segment itself: no copy
    if (block.isNull() || block.size() != source.size() || block.format() != QImage::Format_RGB32) {
        block = QImage(source.size(), QImage::Format_RGB32);
        if (block.isNull())
            return block;
        block.fill(request.locked ? Qt::white : Qt::black);
        if (!onScreen.isEmpty() && onScreen != source) {
            const QImage part = screen.Grab(onScreen);
            if (part.size() == onScreen.size() && part.format() == QImage::Format_RGB32) {
                const QPoint at = onScreen.topLeft() - source.topLeft();
                for (int y = 0; y < part.height(); ++y)
                    std::memcpy(block.scanLine(at.y() + y) + qsizetype(at.x()) * 4, part.constScanLine(y),
                                std::size_t(part.width()) * 4);
            }
        }
    }
    if (request.mode == ColorMode::Invert)
        block.invertPixels(QImage::InvertRgb);
    if (!cursor.isNull()) {
        QPainter painter(&block);
        painter.drawImage(request.cursorPoint, cursor);
    }
    if (request.mode == ColorMode::Grayscale)
        ColorMatrix::Grayscale().Apply(block);
    return block;
}

void FrameComposer::Scale(const QImage& block, QImage& target) {
    if (target.isNull() || target.format() != QImage::Format_RGB32)
        return;
    if (block.isNull()) {
        target.fill(Qt::black);
        return;
    }
    const int sw = block.width(), sh = block.height();
    const int tw = target.width(), th = target.height();
    if (columnsFor_[0] != sw || columnsFor_[1] != tw) {
        columns_.resize(std::size_t(tw));
        for (int x = 0; x < tw; ++x)
            columns_[std::size_t(x)] = int((qint64(2 * x + 1) * sw) / (qint64(2) * tw));
        columnsFor_[0] = sw;
        columnsFor_[1] = tw;
    }
    const QImage src =
        block.format() == QImage::Format_RGB32 ? block : block.convertToFormat(QImage::Format_RGB32);
    int lastRow = -1;
    for (int y = 0; y < th; ++y) {
        const int row = int((qint64(2 * y + 1) * sh) / (qint64(2) * th));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        if (row == lastRow) {
            // Rows that repeat one block row are copies of the row above.
            std::memcpy(out, target.constScanLine(y - 1), std::size_t(tw) * 4);
            continue;
        }
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(row));
        for (int x = 0; x < tw; ++x)
            out[x] = in[columns_[std::size_t(x)]];
        lastRow = row;
    }
}

} // namespace magnifier
