#pragma once

#include <QByteArray>

namespace testing_support {

// A JPEG with its Huffman tables (DHT segments) taken out, as many cameras send their frames.
inline QByteArray WithoutHuffmanTables(const QByteArray& jpeg) {
    QByteArray out = jpeg.left(2);
    qsizetype at = 2;
    while (at + 4 <= jpeg.size()) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker == 0xda) {
            out += jpeg.mid(at);
            break;
        }
        const int length =
            (static_cast<unsigned char>(jpeg[at + 2]) << 8) | static_cast<unsigned char>(jpeg[at + 3]);
        if (marker != 0xc4)
            out += jpeg.mid(at, 2 + length);
        at += 2 + length;
    }
    return out;
}

} // namespace testing_support
