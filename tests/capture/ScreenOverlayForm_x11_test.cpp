#include "OverlayTestSupport.h"

#include "capture/overlay/ScreenOverlayForm.h"
#include "platform/x11/ScreenCapture.h"

#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

using namespace capture;
using capture::testing::WaitUntil;
using platform::forms::DialogResult;

namespace {

// A second client of the X server: sees the screen as any other program does and types keys.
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
    xcb_window_t Root() const { return screen->root; }
    QSize RootSize() const { return QSize(screen->width_in_pixels, screen->height_in_pixels); }

    xcb_atom_t Atom(const char* name) const {
        auto* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        free(reply);
        return atom;
    }
    QList<xcb_atom_t> AtomsProperty(xcb_window_t window, const char* name) const {
        auto* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, Atom(name), XCB_ATOM_ATOM, 0, 64), nullptr);
        QList<xcb_atom_t> atoms;
        if (reply && reply->format == 32) {
            const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
                atoms.append(values[i]);
        }
        free(reply);
        return atoms;
    }

    // The root's pixels as RGB32 (the test server runs at depth 24, 32 bits per pixel).
    QImage GrabRoot(const QRect& rect) const {
        auto* reply = xcb_get_image_reply(
            connection,
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, Root(), rect.x(), rect.y(),
                          rect.width(), rect.height(), ~0u),
            nullptr);
        if (!reply)
            return {};
        QImage image(rect.size(), QImage::Format_RGB32);
        const auto* data = xcb_get_image_data(reply);
        if (xcb_get_image_data_length(reply) >= image.sizeInBytes()) {
            for (int y = 0; y < image.height(); ++y)
                std::memcpy(image.scanLine(y), data + y * rect.width() * 4, rect.width() * 4);
        }
        free(reply);
        return image;
    }

    // Where a window's top-left lies on the root, and its size.
    QRect RootGeometry(xcb_window_t window) const {
        auto* geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
        auto* translated = xcb_translate_coordinates_reply(
            connection, xcb_translate_coordinates(connection, window, Root(), 0, 0), nullptr);
        QRect result;
        if (geometry && translated)
            result = QRect(translated->dst_x, translated->dst_y, geometry->width, geometry->height);
        free(geometry);
        free(translated);
        return result;
    }

    // Index in the root's stacking order (bottom first) of the root child holding the window.
    int StackingIndex(xcb_window_t window) const {
        xcb_window_t top = window;
        for (;;) {
            auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, top), nullptr);
            if (!tree)
                return -1;
            const xcb_window_t parent = tree->parent;
            free(tree);
            if (parent == Root() || parent == XCB_NONE)
                break;
            top = parent;
        }
        auto* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, Root()), nullptr);
        int index = -1;
        if (tree) {
            const xcb_window_t* children = xcb_query_tree_children(tree);
            for (int i = 0; i < xcb_query_tree_children_length(tree); ++i)
                if (children[i] == top)
                    index = i;
            free(tree);
        }
        return index;
    }

    void Key(xcb_keysym_t keysym, bool press) {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
        if (!codes)
            return;
        xcb_test_fake_input(connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, codes[0],
                            XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        free(codes);
        xcb_flush(connection);
    }
    // Escape, with the modifier held around it when one is given.
    void TypeEscape(xcb_keysym_t modifier = 0) {
        constexpr xcb_keysym_t kEscape = 0xff1b;
        if (modifier)
            Key(modifier, true);
        Key(kEscape, true);
        Key(kEscape, false);
        if (modifier)
            Key(modifier, false);
        free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }

private:
    xcb_connection_t* connection;
    xcb_screen_t* screen = nullptr;
    xcb_key_symbols_t* symbols = nullptr;
};

// A window of known pixels; the window manager places it, the test asks the server where.
class PatternWindow : public QWidget {
public:
    static QRgb Pattern(int x, int y) { return qRgb(40 + x * 3, 30 + y * 4, (x * y) % 256); }
    PatternWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
        setGeometry(QRect(150, 120, 64, 48));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override {
        QImage image(size(), QImage::Format_RGB32);
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                image.setPixel(x, y, Pattern(x, y));
        QPainter(this).drawImage(0, 0, image);
        painted = true;
    }
};

// An overlay that paints itself magenta, so that its own picture would be unmistakable.
class MagentaOverlay : public ScreenOverlayForm {
public:
    bool painted = false;
    QList<int> escapeModifiers; // modifier bits of every Escape press that reached the overlay

protected:
    void paintEvent(QPaintEvent* event) override {
        ScreenOverlayForm::paintEvent(event);
        QPainter(this).fillRect(rect(), QColor(255, 0, 255));
        painted = true;
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape)
            escapeModifiers.append(int(event->modifiers()));
        ScreenOverlayForm::keyPressEvent(event);
    }
};

qsizetype Mismatches(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    qsizetype count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += (a.pixel(x, y) & 0xffffff) != (b.pixel(x, y) & 0xffffff);
    return count;
}

// Ends a modal run that a failing step left open, so a broken test fails instead of hanging.
void Watchdog(ScreenOverlayForm& overlay) {
    QTimer::singleShot(20000, &overlay, [&overlay] { overlay.SetDialogResult(DialogResult::OK); });
}

} // namespace

TEST(ScreenOverlayFormX11, ScreenshotIsTheRootsPixelsTakenBeforeTheOverlayShows) {
    X11Client client;
    ASSERT_TRUE(client.Ok());
    PatternWindow pattern;
    pattern.show();
    QRect place;
    ASSERT_TRUE(WaitUntil([&] {
        place = client.RootGeometry(pattern.winId());
        return pattern.painted && place.size() == QSize(64, 48) &&
               client.GrabRoot(place).pixel(63, 47) == PatternWindow::Pattern(63, 47);
    })) << "the test client's pattern never reached the screen";

    const QRect desktop(QPoint(0, 0), client.RootSize());
    const QImage root = client.GrabRoot(desktop);
    MagentaOverlay overlay;
    ASSERT_EQ(overlay.screenOrigin, QPoint(0, 0));
    ASSERT_EQ(overlay.screenImage.size(), desktop.size());
    EXPECT_EQ(Mismatches(overlay.screenImage, root), 0);
    const QPoint client0 = place.topLeft() - overlay.screenOrigin;
    for (const QPoint p : {QPoint(0, 0), QPoint(63, 0), QPoint(17, 29), QPoint(63, 47)})
        EXPECT_EQ(overlay.screenImage.pixel(client0 + p) & 0xffffff, PatternWindow::Pattern(p.x(), p.y()) & 0xffffff);

    overlay.show();
    ASSERT_TRUE(WaitUntil([&] {
        return overlay.painted && client.GrabRoot(place).pixel(0, 0) == qRgb(255, 0, 255);
    })) << "the overlay never covered the pattern";
    EXPECT_EQ(Mismatches(overlay.screenImage, root), 0) << "the screenshot is never refreshed";
    overlay.CancelAndClose();
}

TEST(ScreenOverlayFormX11, CoversTheDesktopTakesTheKeyboardAndCancelsOnPlainEscapeOnly) {
    X11Client client;
    ASSERT_TRUE(client.Ok());
    MagentaOverlay overlay;
    Watchdog(overlay);
    QRect onScreen;
    QList<xcb_atom_t> types, states;
    bool stayedOpen = false;
    qsizetype pressesBeforePlainEscape = 0;
    QTimer::singleShot(0, &overlay, [&] {
        if (!WaitUntil([&] { return overlay.isActiveWindow() && overlay.painted; }))
            return;
        onScreen = client.RootGeometry(overlay.winId());
        types = client.AtomsProperty(overlay.winId(), "_NET_WM_WINDOW_TYPE");
        states = client.AtomsProperty(overlay.winId(), "_NET_WM_STATE");
        constexpr xcb_keysym_t kShift = 0xffe1, kControl = 0xffe3, kAlt = 0xffe9;
        for (xcb_keysym_t modifier : {kShift, kControl, kAlt})
            client.TypeEscape(modifier);
        WaitUntil([&] { return overlay.escapeModifiers.size() >= 3; });
        stayedOpen = overlay.isVisible() && overlay.DialogResult() == DialogResult::None;
        pressesBeforePlainEscape = overlay.escapeModifiers.size();
        client.TypeEscape();
    });
    EXPECT_EQ(overlay.ShowDialog(), DialogResult::Cancel);
    EXPECT_EQ(onScreen, QRect(QPoint(0, 0), client.RootSize()));
    EXPECT_EQ(onScreen, platform::x11::ScreenCapture::GetVirtualScreenBounds());
    // A utility window, which taskbars leave out, kept above normal windows by the manager.
    ASSERT_FALSE(types.isEmpty());
    EXPECT_EQ(types.first(), client.Atom("_NET_WM_WINDOW_TYPE_UTILITY"));
    EXPECT_TRUE(states.contains(client.Atom("_NET_WM_STATE_ABOVE")));
    EXPECT_EQ(pressesBeforePlainEscape, 3) << "every modified Escape reached the overlay";
    EXPECT_TRUE(stayedOpen) << "Shift, Ctrl or Alt with Escape closed the overlay";
    ASSERT_EQ(overlay.escapeModifiers.size(), 4);
    EXPECT_EQ(overlay.escapeModifiers.last(), int(Qt::NoModifier));

    // Closing again and painting after close fail nothing and draw no screenshot.
    EXPECT_TRUE(overlay.screenImage.isNull());
    overlay.CancelAndClose();
    overlay.close();
    overlay.repaint();
    (void)overlay.grab(QRect(0, 0, 16, 16));
    EXPECT_TRUE(overlay.screenImage.isNull());
    EXPECT_EQ(overlay.DialogResult(), DialogResult::Cancel);
}

TEST(ScreenOverlayFormX11, DialogsOpenedFromTheOverlayStackAboveIt) {
    X11Client client;
    ASSERT_TRUE(client.Ok());
    MagentaOverlay overlay;
    Watchdog(overlay);
    int overlayIndex = -1, boxIndex = -1;
    QTimer::singleShot(0, &overlay, [&] {
        if (!WaitUntil([&] { return overlay.isActiveWindow(); }))
            return;
        auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Save"),
                                    QStringLiteral("The file cannot be written."), QMessageBox::Ok, &overlay);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        if (WaitUntil([&] { return box->isActiveWindow(); })) {
            overlayIndex = client.StackingIndex(overlay.winId());
            boxIndex = client.StackingIndex(box->winId());
        }
        box->close();
        overlay.CancelAndClose();
    });
    EXPECT_EQ(overlay.ShowDialog(), DialogResult::Cancel);
    ASSERT_GE(overlayIndex, 0);
    ASSERT_GE(boxIndex, 0) << "the message box never became active";
    EXPECT_GT(boxIndex, overlayIndex);
}
