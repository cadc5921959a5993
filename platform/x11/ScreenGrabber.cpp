/*
 * Copies a rectangle of the root window into a caller's image, converting from the server's pixel
 * layout on the way. The constructor works out that layout once, and all later size calculations
 * and conversions rest on it. Each grab tries the shared segment first and falls back to GetImage
 * requests in strips. A segment that cannot be reserved ends shared memory for good, while a
 * failed read replaces the segment and leaves only the current grab to the fallback.
 */
#include "platform/x11/ScreenGrabber.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> Take(T* reply) {
    return Reply<T>(reply, &std::free);
}

// Plain GetImage replies are read in strips of about this size, so no single reply is huge.
constexpr qsizetype kStripBytes = qsizetype(8) << 20;

const xcb_visualtype_t* FindVisual(const xcb_screen_t* screen) {
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual)
                return v.data;
    }
    return nullptr;
}
} // namespace

PixelLayout ScreenGrabber::RootLayout(xcb_connection_t* connection, const xcb_screen_t* screen, int* scanlinePad) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    PixelLayout layout;
    layout.depth = screen->root_depth;
    layout.msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    // Stays 0 when the server lists no pixmap format for the root's depth.
    layout.bitsPerPixel = 0;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
        if (f.data->depth == screen->root_depth) {
            layout.bitsPerPixel = f.data->bits_per_pixel;
            if (scanlinePad)
                *scanlinePad = f.data->scanline_pad;
        }
    }
    const xcb_visualtype_t* visual = FindVisual(screen);
    if (!visual) {
        layout.redMask = layout.greenMask = layout.blueMask = 0;
        return layout;
    }
    layout.redMask = visual->red_mask;
    layout.greenMask = visual->green_mask;
    layout.blueMask = visual->blue_mask;
    const bool indexed = visual->_class == XCB_VISUAL_CLASS_STATIC_GRAY ||
                         visual->_class == XCB_VISUAL_CLASS_GRAY_SCALE ||
                         visual->_class == XCB_VISUAL_CLASS_STATIC_COLOR ||
                         visual->_class == XCB_VISUAL_CLASS_PSEUDO_COLOR;
    // Pixels of an indexed visual are positions in a colour table, so the whole table is fetched:
    // 256 entries at depth 8. If the query fails, the palette stays empty.
    if (indexed && layout.depth <= 8) {
        std::vector<std::uint32_t> pixels(std::size_t(1) << layout.depth);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = std::uint32_t(i);
        auto colours = Take(xcb_query_colors_reply(
            connection,
            xcb_query_colors(connection, screen->default_colormap, std::uint32_t(pixels.size()), pixels.data()),
            nullptr));
        if (colours) {
            const xcb_rgb_t* rgb = xcb_query_colors_colors(colours.get());
            const int count = xcb_query_colors_colors_length(colours.get());
            // X colours have 16 bits a channel and qRgb takes 8, so the high byte is kept: 0xffff
            // becomes 0xff.
            for (int i = 0; i < count; ++i)
                layout.palette.append(qRgb(rgb[i].red >> 8, rgb[i].green >> 8, rgb[i].blue >> 8));
        }
    }
    return layout;
}

// Relies on the order of the members in the class: scanlinePad_ gets its default of 32 first, then
// RootLayout overwrites it while layout_ is built, and converter_ reads the finished layout_.
// Declaring scanlinePad_ after layout_ would put the default back over the server's value.
ScreenGrabber::ScreenGrabber(xcb_connection_t* connection, const xcb_screen_t* screen)
    : connection_(connection), root_(screen->root), depth_(screen->root_depth),
      layout_(RootLayout(connection, screen, &scanlinePad_)), converter_(layout_) {
    if (SharedSegment::ServerSupports(connection_))
        segment_.emplace(connection_);
}

// Asks the server on each call and waits for the answer. A failed request gives an empty
// rectangle.
QRect ScreenGrabber::RootRect() const {
    auto geometry = Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, root_), nullptr));
    return geometry ? QRect(0, 0, geometry->width, geometry->height) : QRect();
}

// Length of one row as the server sends it, rounded up to whole scanline pads. For width 3 at 24
// bits per pixel and a pad of 32, 72 bits become 96, which is 12 bytes.
qsizetype ScreenGrabber::BytesPerLine(int width) const {
    const qsizetype pad = scanlinePad_ > 0 ? scanlinePad_ : 32;
    const qsizetype bits = qsizetype(width) * layout_.bitsPerPixel;
    return (bits + pad - 1) / pad * pad / 8;
}

bool ScreenGrabber::Grab(const QRect& area, QImage& dst, QPoint at) {
    if (!converter_.Supported() || area.isEmpty())
        return false;
    if (segment_ && GrabShared(area, dst, at))
        return true;
    return GrabPlain(area, dst, at);
}

void ScreenGrabber::Abandon() {
    if (segment_)
        segment_->Abandon();
}

bool ScreenGrabber::GrabShared(const QRect& area, QImage& dst, QPoint at) {
    const qsizetype bytesPerLine = BytesPerLine(area.width());
    if (!segment_->Reserve(std::size_t(bytesPerLine) * std::size_t(area.height()))) {
        // Refused (a remote display, or no memory to share): GetImage from now on.
        segment_.reset();
        return false;
    }
    xcb_generic_error_t* error = nullptr;
    auto reply = Take(xcb_shm_get_image_reply(
        connection_,
        xcb_shm_get_image(connection_, root_, std::int16_t(area.x()), std::int16_t(area.y()),
                          std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, segment_->Id(), 0),
        &error));
    // The converter was set up for the root's depth, so a reply of another depth counts as a
    // failure. The error is allocated by xcb and must be freed here; freeing null does nothing.
    if (error || !reply || reply->depth != depth_) {
        std::free(error);
        // Attach again next time: the segment may be what the server objected to.
        segment_.emplace(connection_);
        return false;
    }
    // Format_RGB32 takes 4 bytes a pixel. Source and destination strides are passed separately
    // because dst may be wider than area.
    converter_.Convert(segment_->Data(), bytesPerLine, dst.scanLine(at.y()) + qsizetype(at.x()) * 4,
                       dst.bytesPerLine(), area.width(), area.height());
    return true;
}

bool ScreenGrabber::GrabPlain(const QRect& area, QImage& dst, QPoint at) {
    const qsizetype bytesPerLine = BytesPerLine(area.width());
    // At 3840 pixels of 32 bits a row is 15360 bytes, so a strip holds 546 rows and a height of
    // 2160 takes four strips, the last of 522. The inner max prevents a division by zero, and the
    // lower bound of 1 keeps the loop advancing when a single row exceeds the strip size. Grab has
    // already refused empty areas, so the upper bound is at least 1.
    const int rowsPerStrip = int(std::clamp<qsizetype>(kStripBytes / std::max<qsizetype>(bytesPerLine, 1), 1, area.height()));
    for (int row = 0; row < area.height(); row += rowsPerStrip) {
        const int rows = qMin(rowsPerStrip, area.height() - row);
        xcb_generic_error_t* error = nullptr;
        auto reply = Take(xcb_get_image_reply(
            connection_,
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, std::int16_t(area.x()),
                          std::int16_t(area.y() + row), std::uint16_t(area.width()), std::uint16_t(rows), ~0u),
            &error));
        if (error || !reply || reply->depth != depth_) {
            std::free(error);
            // Strips converted before this one stay in dst, so after a false result its contents
            // are partly overwritten.
            return false;
        }
        // Never read past what the server sent, whatever it claims the layout is.
        if (xcb_get_image_data_length(reply.get()) < bytesPerLine * rows)
            return false;
        converter_.Convert(xcb_get_image_data(reply.get()), bytesPerLine,
                           dst.scanLine(at.y() + row) + qsizetype(at.x()) * 4, dst.bytesPerLine(), area.width(),
                           rows);
    }
    return true;
}

} // namespace platform::x11
