#include "tests/support/X11TestClient.h"

#include "tests/support/Wait.h"

#include <QByteArray>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace testing_support {

namespace {
template <typename T> std::unique_ptr<T, decltype(&std::free)> Take(T* reply) {
    return std::unique_ptr<T, decltype(&std::free)>(reply, &std::free);
}
} // namespace

QImage TestPattern(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y) & 0xff, (y * 11 + 3 * x) & 0xff, ((x ^ y) * 5 + 17) & 0xff));
    return image;
}

X11TestClient::X11TestClient() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_))
        return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    root_ = it.data->root;
    gc_ = xcb_generate_id(connection_);
    xcb_create_gc(connection_, gc_, root_, 0, nullptr);
}

X11TestClient::~X11TestClient() {
    xcb_disconnect(connection_);
}

bool X11TestClient::Ok() const {
    return connection_ && !xcb_connection_has_error(connection_) && root_;
}

QRect X11TestClient::RootRect() const {
    auto geometry = Take(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, root_), nullptr));
    return geometry ? QRect(0, 0, geometry->width, geometry->height) : QRect();
}

std::uint32_t X11TestClient::ShowWindow(const QRect& rect, const QImage& image, bool overrideRedirect) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(setup).data;
    bool paintable = screen->root_depth == 24 && setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == 24)
            paintable = paintable && f.data->bits_per_pixel == 32;
    if (!paintable || image.size() != rect.size())
        return 0;

    const xcb_window_t window = xcb_generate_id(connection_);
    // No background: the server must not clear what PutImage draws when the window is exposed.
    const std::uint32_t values[] = {XCB_BACK_PIXMAP_NONE, overrideRedirect ? 1u : 0u};
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, std::int16_t(rect.x()),
                      std::int16_t(rect.y()), std::uint16_t(rect.width()), std::uint16_t(rect.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXMAP | XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(connection_, window);
    // A managed window is mapped only once the window manager has framed it.
    WaitUntil([&] { return IsViewable(window); });
    PutImage(window, image);
    Sync();
    return window;
}

void X11TestClient::PutImage(std::uint32_t window, const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const std::uint32_t maxBytes = xcb_get_maximum_request_length(connection_) * 4 - 64;
    const int bytesPerLine = image.width() * 4;
    const int rowsPerRequest = std::max(1, int(maxBytes / std::uint32_t(bytesPerLine)));
    for (int y = 0; y < image.height(); y += rowsPerRequest) {
        const int rows = std::min(rowsPerRequest, image.height() - y);
        QByteArray data;
        for (int row = y; row < y + rows; ++row)
            data.append(reinterpret_cast<const char*>(image.constScanLine(row)), bytesPerLine);
        // Depth-24 clients leave the unused byte 0; a grab must not pass it on as alpha.
        for (qsizetype i = 3; i < data.size(); i += 4)
            data[i] = 0;
        xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, gc_, std::uint16_t(image.width()),
                      std::uint16_t(rows), 0, std::int16_t(y), 0, 24, std::uint32_t(data.size()),
                      reinterpret_cast<const std::uint8_t*>(data.constData()));
    }
}

void X11TestClient::Paint(std::uint32_t window, const QImage& image) {
    PutImage(window, image);
    Sync();
}

void X11TestClient::DestroyWindow(std::uint32_t window) {
    xcb_destroy_window(connection_, window);
    Sync();
}

void X11TestClient::Focus(std::uint32_t window) {
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
    Sync();
}

std::uint32_t X11TestClient::FocusedWindow() const {
    auto focus = Take(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    return focus ? focus->focus : 0;
}

bool X11TestClient::IsViewable(std::uint32_t window) const {
    auto attributes =
        Take(xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void X11TestClient::Sync() const {
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

} // namespace testing_support
