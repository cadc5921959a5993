/*
 * Reads rectangles of the root window into opaque 32-bit images, falling back from one route to
 * the next. Grab first tries a shared segment that becomes the image itself, filled by a Render
 * copy or by a shared-memory read converted in place; failing that, it allocates an image and
 * GrabInto fills it through shared memory or plain GetImage strips. A refused segment drops pool_
 * and a refused Render copy clears opaqueCopy_; neither is set up again, so later grabs skip that
 * route. The root's pixel layout is read once, at construction.
 */
#include "platform/x11/RootPixelReader.h"

#include "platform/x11/SegmentPool.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <memory>
#include <vector>
#include <xcb/render.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace platform::x11 {

namespace {
// xcb hands out replies allocated with malloc, so they must go back through free. A null reply is
// fine here: the pointer is then empty and the deleter does not run.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> Take(T* reply) {
    return Reply<T>(reply, &std::free);
}

// Plain GetImage replies are read in strips of about this size, so no single reply is huge.
constexpr qsizetype kStripBytes = qsizetype(8) << 20;

// The result points into the connection's setup data: it must not be freed and is valid only while
// the connection is.
const xcb_visualtype_t* FindVisual(const xcb_screen_t* screen) {
    for (auto d = xcb_screen_allowed_depths_iterator(screen); d.rem; xcb_depth_next(&d)) {
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == screen->root_visual)
                return v.data;
    }
    return nullptr;
}
} // namespace

PixelLayout RootPixelReader::RootLayout(xcb_connection_t* connection, const xcb_screen_t* screen,
                                        int* scanlinePad) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    PixelLayout layout;
    layout.depth = screen->root_depth;
    layout.msbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    // Overrides the default of 32, so that a root depth without a pixmap format ends as an
    // unsupported layout and not as a wrongly decoded one.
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
        // Zero masks and an empty palette make the converter report the layout as unsupported, and
        // the grabs then fail early.
        layout.redMask = layout.greenMask = layout.blueMask = 0;
        return layout;
    }
    layout.redMask = visual->red_mask;
    layout.greenMask = visual->green_mask;
    layout.blueMask = visual->blue_mask;
    const bool indexed =
        visual->_class == XCB_VISUAL_CLASS_STATIC_GRAY || visual->_class == XCB_VISUAL_CLASS_GRAY_SCALE ||
        visual->_class == XCB_VISUAL_CLASS_STATIC_COLOR || visual->_class == XCB_VISUAL_CLASS_PSEUDO_COLOR;
    // The pixel values of such a visual are indexes into a colormap. The depth limit keeps the
    // query to at most 256 entries.
    if (indexed && layout.depth <= 8) {
        std::vector<std::uint32_t> pixels(std::size_t(1) << layout.depth);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = std::uint32_t(i);
        auto colours =
            Take(xcb_query_colors_reply(connection,
                                        xcb_query_colors(connection, screen->default_colormap,
                                                         std::uint32_t(pixels.size()), pixels.data()),
                                        nullptr));
        if (colours) {
            const xcb_rgb_t* rgb = xcb_query_colors_colors(colours.get());
            // The claimed count, checked against the bytes that arrived.
            const std::size_t count =
                std::min<std::size_t>(std::size_t(std::max(xcb_query_colors_colors_length(colours.get()), 0)),
                                      std::size_t(colours->length) * 4 / sizeof(xcb_rgb_t));
            // The server's components have 16 bits and the high byte is kept, so 0xffff becomes
            // 255. If fewer colours arrive the palette is just shorter, and the converter paints
            // the values beyond it black.
            for (std::size_t i = 0; i < count; ++i)
                layout.palette.append(qRgb(rgb[i].red >> 8, rgb[i].green >> 8, rgb[i].blue >> 8));
        }
    }
    return layout;
}

// Members are initialised in the order the class declares them, and that order matters: RootLayout
// writes scanlinePad_ while layout_ is being initialised, and converter_ is built from the
// finished layout_. Without a pool the reader works through plain GetImage alone.
RootPixelReader::RootPixelReader(xcb_connection_t* connection, const xcb_screen_t* screen)
    : connection_(connection), root_(screen->root), depth_(screen->root_depth),
      layout_(RootLayout(connection, screen, &scanlinePad_)), converter_(layout_) {
    if (SharedSegment::ServerSupports(connection_)) {
        pool_ = std::make_shared<SegmentPool>(connection_);
        SetUpOpaqueCopy(screen);
    }
}

// Prepares a Render copy from the root into a 32-bit pixmap laid over a shared segment, which
// yields opaque pixels without a pass over them in this process. It needs shared pixmaps, a Render
// format laid out as 0xAARRGGBB and a format for the root's visual; opaqueCopy_ is set only after
// all of these are found and the root picture exists.
void RootPixelReader::SetUpOpaqueCopy(const xcb_screen_t* screen) {
    // The segment must read as 0xAARRGGBB words in this process.
    if (std::endian::native != std::endian::little || layout_.msbFirst)
        return;
    auto shm = Take(xcb_shm_query_version_reply(connection_, xcb_shm_query_version(connection_), nullptr));
    const xcb_query_extension_reply_t* render = xcb_get_extension_data(connection_, &xcb_render_id);
    if (!shm || !shm->shared_pixmaps || !render || !render->present)
        return;
    auto formats = Take(xcb_render_query_pict_formats_reply(
        connection_, xcb_render_query_pict_formats(connection_), nullptr));
    if (!formats)
        return;
    for (auto f = xcb_render_query_pict_formats_formats_iterator(formats.get()); f.rem;
         xcb_render_pictforminfo_next(&f)) {
        // Render gives its masks already shifted down, so alpha in the top byte reads as shift 24
        // with mask 0xff, not as 0xff000000.
        const xcb_render_directformat_t& d = f.data->direct;
        if (f.data->type == XCB_RENDER_PICT_TYPE_DIRECT && f.data->depth == 32 && d.alpha_shift == 24 &&
            d.alpha_mask == 0xff && d.red_shift == 16 && d.red_mask == 0xff && d.green_shift == 8 &&
            d.green_mask == 0xff && d.blue_shift == 0 && d.blue_mask == 0xff)
            argbFormat_ = f.data->id;
    }
    // A picture must be created with the format that belongs to its drawable's visual, so the
    // root's own is looked up by visual id.
    std::uint32_t rootFormat = 0;
    for (auto s = xcb_render_query_pict_formats_screens_iterator(formats.get()); s.rem;
         xcb_render_pictscreen_next(&s))
        for (auto d = xcb_render_pictscreen_depths_iterator(s.data); d.rem; xcb_render_pictdepth_next(&d))
            for (auto v = xcb_render_pictdepth_visuals_iterator(d.data); v.rem;
                 xcb_render_pictvisual_next(&v))
                if (v.data->visual == screen->root_visual)
                    rootFormat = v.data->format;
    if (!argbFormat_ || !rootFormat)
        return;
    rootPicture_ = xcb_generate_id(connection_);
    // IncludeInferiors: the picture shows the windows on the root, not just its background.
    const std::uint32_t mode = XCB_SUBWINDOW_MODE_INCLUDE_INFERIORS;
    xcb_generic_error_t* error = xcb_request_check(
        connection_, xcb_render_create_picture_checked(connection_, rootPicture_, root_, rootFormat,
                                                       XCB_RENDER_CP_SUBWINDOW_MODE, &mode));
    if (error) {
        std::free(error);
        return;
    }
    opaqueCopy_ = true;
}

// Fills the segment with the area as 32-bit pixels and returns once the server has finished. On
// false, GrabShared gives up this route for the rest of the reader's life.
bool RootPixelReader::OpaqueCopy(const QRect& area, std::uint32_t segment, qsizetype bytesPerLine) {
    // A shared pixmap is created without a stride, so the rows must be exactly four bytes per
    // pixel. With 64-bit padding, a width of 1367 gives rows of 5472 bytes instead of 5468 and is
    // turned down here.
    if (bytesPerLine != qsizetype(area.width()) * 4)
        return false;
    // A pixmap over the segment for this one copy; freed at once so that the segment can go
    // to an image without the server still writing through it.
    const xcb_pixmap_t pixmap = xcb_generate_id(connection_);
    const xcb_render_picture_t picture = xcb_generate_id(connection_);
    // Initialisers in braces are evaluated left to right, so the requests go out in this order:
    // the pixmap before the picture on it, the copy, then both freed.
    const xcb_void_cookie_t cookies[] = {
        xcb_shm_create_pixmap_checked(connection_, pixmap, root_, std::uint16_t(area.width()),
                                      std::uint16_t(area.height()), 32, segment, 0),
        xcb_render_create_picture_checked(connection_, picture, pixmap, argbFormat_, 0, nullptr),
        xcb_render_composite_checked(connection_, XCB_RENDER_PICT_OP_SRC, rootPicture_, XCB_NONE, picture,
                                     std::int16_t(area.x()), std::int16_t(area.y()), 0, 0, 0, 0,
                                     std::uint16_t(area.width()), std::uint16_t(area.height())),
        xcb_render_free_picture_checked(connection_, picture),
        xcb_free_pixmap_checked(connection_, pixmap),
    };
    // The first check waits for the server to have done all of them.
    bool ok = true;
    // The loop goes on after a failure, because a refused pixmap makes the requests that use it
    // fail too and each error has to be collected and freed.
    for (const xcb_void_cookie_t& cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            std::free(error);
            ok = false;
        }
    }
    return ok;
}

RootPixelReader::~RootPixelReader() {
    if (rootPicture_)
        xcb_render_free_picture(connection_, rootPicture_);
}

// Asks the server on each call, so a change of screen size shows up; the result is empty when the
// query fails.
QRect RootPixelReader::RootRect() const {
    auto geometry = Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, root_), nullptr));
    return geometry ? QRect(0, 0, geometry->width, geometry->height) : QRect();
}

// Rounds a row up to the server's scanline pad, which is in bits. Five pixels of 24 bits are 120
// bits, padded to 128 with a pad of 32, so 16 bytes. The fallback of 32 also keeps the division
// from meeting a zero pad.
qsizetype RootPixelReader::BytesPerLine(int width) const {
    const qsizetype pad = scanlinePad_ > 0 ? scanlinePad_ : 32;
    const qsizetype bits = qsizetype(width) * layout_.bitsPerPixel;
    return (bits + pad - 1) / pad * pad / 8;
}

QImage RootPixelReader::Grab(const QRect& area) {
    if (!converter_.Supported() || area.isEmpty())
        return {};
    // Only 32-bit server pixels can become the image where they lie; other sizes need a separate
    // image to be converted into.
    if (pool_ && converter_.ConvertsInPlace()) {
        QImage image = GrabShared(area, nullptr, QPoint());
        if (!image.isNull())
            return image;
    }
    QImage image(area.size(), QImage::Format_RGB32);
    if (image.isNull() || !GrabInto(area, image, QPoint(0, 0)))
        return {};
    return image;
}

void RootPixelReader::Prepare(const QRect& area) {
    // The size is worked out as GrabShared does for the same area, so the pool is asked for the
    // same number of bytes both times.
    if (pool_ && converter_.Supported() && converter_.ConvertsInPlace() && !area.isEmpty())
        pool_->Prepare(std::size_t(BytesPerLine(area.width())) * std::size_t(area.height()));
}

// dst needs four bytes per pixel and room for the whole area starting at the given point. On false
// it may already hold some of the new rows.
bool RootPixelReader::GrabInto(const QRect& area, QImage& dst, QPoint at) {
    if (!converter_.Supported() || area.isEmpty())
        return false;
    if (pool_ && !GrabShared(area, &dst, at).isNull())
        return true;
    return GrabPlain(area, dst, at);
}

// With rootPicture_ at zero the destructor sends no request for it. opaqueCopy_ has to be cleared
// along with it, since OpaqueCopy reads from that picture.
void RootPixelReader::Abandon() {
    if (pool_)
        pool_->Close();
    opaqueCopy_ = false;
    rootPicture_ = 0;
}

void RootPixelReader::ReleaseSpareSegment() {
    if (pool_)
        pool_->ReleaseSpare();
}

std::size_t RootPixelReader::SpareSegmentBytes() const {
    return pool_ ? pool_->SpareBytes() : 0;
}

void RootPixelReader::SetOnSegmentReturn(std::function<void()> onReturn) {
    if (pool_)
        pool_->SetOnReturn(std::move(onReturn));
}

void RootPixelReader::DisableSharedMemory() {
    // Grab and GrabInto both test pool_ before GrabShared, so from here on they use GrabPlain.
    pool_.reset();
    lastSegment_ = 0;
}

// Into dst when given (the result is then dst), else into an image that keeps the segment.
QImage RootPixelReader::GrabShared(const QRect& area, QImage* dst, QPoint at) {
    const qsizetype bytesPerLine = BytesPerLine(area.width());
    std::unique_ptr<SharedSegment> segment =
        pool_->Take(std::size_t(bytesPerLine) * std::size_t(area.height()));
    if (!segment) {
        // Refused (a remote display, or no memory to share): GetImage from now on.
        pool_.reset();
        opaqueCopy_ = false;
        return {};
    }
    // Only for a new image: with a dst, Convert copies the pixels anyway and sets the top byte in
    // the same pass.
    if (!dst && opaqueCopy_) {
        if (OpaqueCopy(area, segment->Id(), bytesPerLine)) {
            lastSegment_ = segment->Id();
            return pool_->Wrap(std::move(segment), area.size(), bytesPerLine, QImage::Format_RGB32);
        }
        opaqueCopy_ = false; // refused once: the plain shared-memory read from now on
    }
    // After a failed OpaqueCopy the same segment is used again, and this read overwrites it from
    // offset 0.
    xcb_generic_error_t* error = nullptr;
    auto reply = Take(xcb_shm_get_image_reply(
        connection_,
        xcb_shm_get_image(connection_, root_, std::int16_t(area.x()), std::int16_t(area.y()),
                          std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u,
                          XCB_IMAGE_FORMAT_Z_PIXMAP, segment->Id(), 0),
        &error));
    // A reply of another depth would be decoded with the wrong layout. The null image sends the
    // caller on to its next route, while the pool stays in use.
    if (error || !reply || reply->depth != depth_) {
        // The segment goes (detached) and the next grab attaches a fresh one.
        std::free(error);
        return {};
    }
    lastSegment_ = segment->Id();
    if (dst) {
        // The segment's rows and the image's rows may differ in length, so both strides are
        // passed. The pixels are then in dst, and the segment can go back at once.
        converter_.Convert(segment->Data(), bytesPerLine, dst->scanLine(at.y()) + qsizetype(at.x()) * 4,
                           dst->bytesPerLine(), area.width(), area.height());
        pool_->Return(std::move(segment));
        // A shallow copy that only tells GrabInto of success; it is gone again before GrabInto
        // returns.
        return *dst;
    }
    // The pixels are made opaque RGB32 where the server left them: no second copy.
    converter_.Convert(segment->Data(), bytesPerLine, segment->Data(), bytesPerLine, area.width(),
                       area.height());
    return pool_->Wrap(std::move(segment), area.size(), bytesPerLine, QImage::Format_RGB32);
}

bool RootPixelReader::GrabPlain(const QRect& area, QImage& dst, QPoint at) {
    const qsizetype bytesPerLine = BytesPerLine(area.width());
    // At 3840 pixels of 32 bits a row takes 15360 bytes, so a strip has 546 rows and a height of
    // 2160 takes four strips, the last of 522. The lower bound of 1 keeps the loop advancing when
    // a single row exceeds kStripBytes. The area must not be empty, or the clamp's bounds would
    // cross. Each strip is its own request, so the screen can change between them.
    const int rowsPerStrip =
        int(std::clamp<qsizetype>(kStripBytes / std::max<qsizetype>(bytesPerLine, 1), 1, area.height()));
    for (int row = 0; row < area.height(); row += rowsPerStrip) {
        const int rows = qMin(rowsPerStrip, area.height() - row);
        xcb_generic_error_t* error = nullptr;
        auto reply =
            Take(xcb_get_image_reply(connection_,
                                     xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                                                   std::int16_t(area.x()), std::int16_t(area.y() + row),
                                                   std::uint16_t(area.width()), std::uint16_t(rows), ~0u),
                                     &error));
        // A failure in a later strip leaves the earlier ones in dst; Grab then throws its image
        // away.
        if (error || !reply || reply->depth != depth_) {
            std::free(error);
            return false;
        }
        // Never read past what the server sent, whatever it claims the layout is.
        if (xcb_get_image_data_length(reply.get()) < bytesPerLine * rows)
            return false;
        converter_.Convert(xcb_get_image_data(reply.get()), bytesPerLine,
                           dst.scanLine(at.y() + row) + qsizetype(at.x()) * 4, dst.bytesPerLine(),
                           area.width(), rows);
    }
    return true;
}

} // namespace platform::x11
