#include "platform/x11/WindowIcons.h"

#include "platform/x11/PixelConverter.h"
#include "platform/x11/RootPixelReader.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/XcbReply.h"

#include <cstring>

namespace platform::x11 {

namespace {

using xcbreply::Atom;
using xcbreply::Property;
using xcbreply::Read;
using xcbreply::ValueBytes;

// 16 MiB of icons: programs hand a few sizes up to 512 x 512 (1 MiB each).
constexpr std::uint32_t kMaxIconWords = 1u << 22;
// An icon pixmap larger than this is no icon.
constexpr int kMaxPixmapSide = 1024;

struct Bitmap {
    const std::uint8_t* data;
    int bytesPerLine;
    bool lsbFirst;
    bool Bit(int x, int y) const {
        const std::uint8_t byte = data[y * bytesPerLine + x / 8];
        return lsbFirst ? (byte >> (x % 8)) & 1 : (byte >> (7 - x % 8)) & 1;
    }
};

// A pixmap's pixels as ARGB32, for depth 1 (set bits black on white) or the screen's depth.
QImage ReadPixmap(xcb_connection_t* c, const xcb_screen_t* screen, xcb_pixmap_t pixmap, QSize* size = nullptr,
                  QSize expected = {}) {
    auto geometry = Read(xcb_get_geometry_reply, c, xcb_get_geometry(c, pixmap));
    if (!geometry || geometry->width == 0 || geometry->height == 0 || geometry->width > kMaxPixmapSide ||
        geometry->height > kMaxPixmapSide)
        return {};
    const int width = geometry->width;
    const int height = geometry->height;
    if (expected.isValid() && expected != QSize(width, height))
        return {};
    auto pixels = Read(xcb_get_image_reply, c,
                       xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, 0, 0, std::uint16_t(width),
                                     std::uint16_t(height), ~0u));
    if (!pixels)
        return {};
    const std::uint8_t* data = xcb_get_image_data(pixels.get());
    const std::size_t length = std::size_t(std::max(xcb_get_image_data_length(pixels.get()), 0));
    QImage image(width, height, QImage::Format_ARGB32);
    if (pixels->depth == 1) {
        const xcb_setup_t* setup = xcb_get_setup(c);
        const int pad = std::max<int>(setup->bitmap_format_scanline_pad, 8);
        const int bytesPerLine = (width + pad - 1) / pad * pad / 8;
        if (length < std::size_t(bytesPerLine) * height)
            return {};
        const Bitmap bits{data, bytesPerLine, setup->bitmap_format_bit_order == XCB_IMAGE_ORDER_LSB_FIRST};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, bits.Bit(x, y) ? 0xff000000u : 0xffffffffu);
    } else if (pixels->depth == screen->root_depth) {
        int scanlinePad = 32;
        const PixelLayout layout = RootPixelReader::RootLayout(c, screen, &scanlinePad);
        const PixelConverter converter(layout);
        const int pad = std::max(scanlinePad, 8);
        const qsizetype bytesPerLine = (qsizetype(width) * layout.bitsPerPixel + pad - 1) / pad * pad / 8;
        if (!converter.Supported() || length < std::size_t(bytesPerLine) * height)
            return {};
        converter.Convert(data, bytesPerLine, image.bits(), image.bytesPerLine(), width, height);
    } else {
        return {};
    }
    if (size)
        *size = QSize(width, height);
    return image;
}

} // namespace

std::vector<QImage> WindowIcons::ParseNetWmIcon(const std::uint32_t* words, std::size_t count) {
    std::vector<QImage> icons;
    std::size_t at = 0;
    while (words && count - at >= 2) {
        const std::uint64_t width = words[at];
        const std::uint64_t height = words[at + 1];
        const std::uint64_t pixels = width * height; // at most 2^64 - 2^33 + 1: no overflow
        if (pixels == 0 || pixels > count - at - 2)
            break;
        QImage icon(int(width), int(height), QImage::Format_ARGB32);
        if (icon.isNull())
            break;
        const std::uint32_t* source = words + at + 2;
        for (int y = 0; y < icon.height(); ++y)
            std::memcpy(icon.scanLine(y), source + std::size_t(y) * width, std::size_t(width) * 4);
        icons.push_back(std::move(icon));
        at += 2 + std::size_t(pixels);
    }
    return icons;
}

QImage WindowIcons::Choose(const std::vector<QImage>& icons, int preferred) {
    const QImage* best = nullptr;
    const QImage* largest = nullptr;
    for (const QImage& icon : icons) {
        const qint64 area = qint64(icon.width()) * icon.height();
        if (!largest || area > qint64(largest->width()) * largest->height())
            largest = &icon;
        if (icon.width() >= preferred && icon.height() >= preferred &&
            (!best || area < qint64(best->width()) * best->height()))
            best = &icon;
    }
    return best ? *best : largest ? *largest : QImage();
}

std::vector<QImage> WindowIcons::NetWmIcons(std::uint32_t window) {
    xcb_connection_t* c = X11Connection::Ui();
    if (!c || !window)
        return {};
    auto reply = Property(c, window, Atom(c, "_NET_WM_ICON"), XCB_ATOM_CARDINAL, kMaxIconWords);
    if (!reply || reply->type != XCB_ATOM_CARDINAL || reply->format != 32)
        return {};
    return ParseNetWmIcon(static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())),
                          ValueBytes(reply.get()) / 4);
}

QImage WindowIcons::HintsIcon(std::uint32_t window) {
    xcb_connection_t* c = X11Connection::Ui();
    const xcb_screen_t* screen = X11Connection::UiScreen();
    if (!c || !screen || !window)
        return {};
    // WM_HINTS: flags, input, initial_state, icon_pixmap, icon_window, icon_x, icon_y, icon_mask,
    // window_group.
    auto hints = Property(c, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 9);
    if (!hints || hints->format != 32 || ValueBytes(hints.get()) < 8 * 4)
        return {};
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(hints.get()));
    constexpr std::uint32_t kIconPixmapHint = 1u << 2;
    constexpr std::uint32_t kIconMaskHint = 1u << 5;
    if (!(v[0] & kIconPixmapHint) || v[3] == XCB_NONE)
        return {};
    QSize size;
    QImage icon = ReadPixmap(c, screen, v[3], &size);
    if (icon.isNull() || !(v[0] & kIconMaskHint) || v[7] == XCB_NONE)
        return icon;
    // The mask's set bits are the icon's opaque pixels; a mask that cannot be read masks nothing.
    const QImage mask = ReadPixmap(c, screen, v[7], nullptr, size);
    for (int y = 0; !mask.isNull() && y < icon.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(icon.scanLine(y));
        const auto* maskLine = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < icon.width(); ++x)
            if (maskLine[x] != 0xff000000u)
                line[x] = 0;
    }
    return icon;
}

QImage WindowIcons::Icon(std::uint32_t window, int preferred) {
    QImage icon = Choose(NetWmIcons(window), preferred);
    return icon.isNull() ? HintsIcon(window) : icon;
}

} // namespace platform::x11
