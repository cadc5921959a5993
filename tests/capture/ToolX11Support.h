#pragma once

// Real input and screen reads for the X11 tests of the full-desktop tools.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

namespace capture::testing {

// A second client of the X server: reads the screen and moves, clicks and types as a user does.
class X11Client {
public:
    X11Client() : connection(xcb_connect(nullptr, nullptr)) {
        screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        symbols = xcb_key_symbols_alloc(connection);
    }
    ~X11Client() {
        xcb_key_symbols_free(symbols);
        xcb_disconnect(connection);
    }
    bool Ok() const { return xcb_connection_has_error(connection) == 0 && screen; }

    // The root's pixel (the test server runs at depth 24, 32 bits per pixel).
    QRgb RootPixel(QPoint p) const {
        auto* reply = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, p.x(), p.y(), 1, 1, ~0u),
            nullptr);
        QRgb pixel = 0;
        if (reply && xcb_get_image_data_length(reply) >= 4)
            std::memcpy(&pixel, xcb_get_image_data(reply), 4);
        free(reply);
        return pixel | 0xff000000;
    }
    QRect RootGeometry(xcb_window_t window) const {
        auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        auto* translated = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, screen->root, 0, 0), nullptr);
        QRect result;
        if (geometry && translated)
            result = QRect(translated->dst_x, translated->dst_y, geometry->width, geometry->height);
        free(geometry);
        free(translated);
        return result;
    }

    void MoveTo(QPoint p) {
        xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, screen->root, p.x(), p.y(),
                            0);
        Sync();
    }
    void Click(QPoint p, uint8_t button = 1) {
        MoveTo(p);
        xcb_test_fake_input(connection, XCB_BUTTON_PRESS, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_BUTTON_RELEASE, button, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        Sync();
    }
    void TypeEscape() {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, 0xff1b);
        if (!codes)
            return;
        xcb_test_fake_input(connection, XCB_KEY_PRESS, codes[0], XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection, XCB_KEY_RELEASE, codes[0], XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        free(codes);
        Sync();
    }

private:
    void Sync() { free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)); }

    xcb_connection_t* connection;
    xcb_screen_t* screen = nullptr;
    xcb_key_symbols_t* symbols = nullptr;
};

// Runs each step once the previous one has run and its own condition holds, from whatever event
// loop is running (the overlay's or a dialog's), polling every few milliseconds.
class Script : public QObject {
public:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    explicit Script(std::vector<Step> steps) : steps(std::move(steps)) {
        timer.setInterval(10);
        connect(&timer, &QTimer::timeout, this, [this] {
            if (next < this->steps.size() && this->steps[next].ready())
                this->steps[next++].act();
        });
        timer.start();
    }
    size_t done() const { return next; }

private:
    std::vector<Step> steps;
    size_t next = 0;
    QTimer timer;
};

} // namespace capture::testing
