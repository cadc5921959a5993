#include "OverlayTestSupport.h"
#include "tests/support/Wait.h"

#include "capture/overlay/ScreenOverlayForm.h"
#include "platform/x11/ScreenCapture.h"
#include "tests/support/X11TestClient.h"

#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <vector>
#include <xcb/xcb.h>

using namespace capture;
using platform::forms::DialogResult;
using testing_support::WaitUntil;
using testing_support::X11TestClient;

namespace {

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
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    PatternWindow pattern;
    pattern.show();
    QRect place;
    ASSERT_TRUE(WaitUntil([&] {
        place = client.ScreenRect(pattern.winId());
        return pattern.painted && place.size() == QSize(64, 48) &&
               client.GrabRoot(place).pixel(63, 47) == PatternWindow::Pattern(63, 47);
    })) << "the test client's pattern never reached the screen";

    const QRect desktop = client.RootRect();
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
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    MagentaOverlay overlay;
    Watchdog(overlay);
    QRect onScreen;
    std::vector<std::uint32_t> types, states;
    bool stayedOpen = false;
    qsizetype pressesBeforePlainEscape = 0;
    QTimer::singleShot(0, &overlay, [&] {
        if (!WaitUntil([&] { return overlay.isActiveWindow() && overlay.painted; }))
            return;
        onScreen = client.ScreenRect(overlay.winId());
        types = client.AtomsProperty(overlay.winId(), "_NET_WM_WINDOW_TYPE");
        states = client.AtomsProperty(overlay.winId(), "_NET_WM_STATE");
        constexpr std::uint32_t kShift = 0xffe1, kControl = 0xffe3, kAlt = 0xffe9;
        for (std::uint32_t modifier : {kShift, kControl, kAlt})
            client.TypeEscape(modifier);
        WaitUntil([&] { return overlay.escapeModifiers.size() >= 3; });
        stayedOpen = overlay.isVisible() && overlay.DialogResult() == DialogResult::None;
        pressesBeforePlainEscape = overlay.escapeModifiers.size();
        client.TypeEscape();
    });
    EXPECT_EQ(overlay.ShowDialog(), DialogResult::Cancel);
    EXPECT_EQ(onScreen, client.RootRect());
    EXPECT_EQ(onScreen, platform::x11::ScreenCapture::GetVirtualScreenBounds());
    // A utility window, which taskbars leave out, kept above normal windows by the manager.
    ASSERT_FALSE(types.empty());
    EXPECT_EQ(types.front(), client.Atom("_NET_WM_WINDOW_TYPE_UTILITY"));
    EXPECT_THAT(states, ::testing::Contains(client.Atom("_NET_WM_STATE_ABOVE")));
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
    X11TestClient client;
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

namespace {

// A window that covers the whole screen in green and is left on it while the overlay opens: an
// override-redirect one (a screen saver, a presentation tool) or a focused managed one in the
// window manager's full-screen state (a game, a video player).
std::uint32_t ShowCoveringWindow(X11TestClient& client, bool overrideRedirect) {
    const QRect screen = client.RootRect();
    if (overrideRedirect) {
        QImage green(screen.size(), QImage::Format_RGB32);
        green.fill(qRgb(0, 255, 0));
        return client.ShowWindow(screen, green, true);
    }
    const std::uint32_t window = client.CreateTopLevel(screen);
    const std::uint32_t pixel = 0x00FF00;
    xcb_change_window_attributes(client.Connection(), window, XCB_CW_BACK_PIXEL, &pixel);
    const std::uint32_t fullScreen = client.Atom("_NET_WM_STATE_FULLSCREEN");
    xcb_change_property(client.Connection(), XCB_PROP_MODE_REPLACE, window, client.Atom("_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, 1, &fullScreen);
    client.Map(window);
    if (!client.WaitManaged({window}))
        return 0;
    client.Focus(window);
    return window;
}

} // namespace

// Under the window manager, read back from the root: the overlay is seen above an
// override-redirect window and above a focused full-screen window, and holds the keyboard; the
// message boxes and menus it opens are seen above it, and take the keyboard.
TEST(ScreenOverlayFormX11, IsSeenAboveEveryWindowWithItsDialogsAndMenusAboveIt) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    ASSERT_TRUE(client.HasWindowManager());
    const QRgb green = qRgb(0, 255, 0);
    const QRgb magenta = qRgb(255, 0, 255);
    const QRect screen = client.RootRect();
    const std::vector<QPoint> probes = {{5, 5}, screen.center(), {screen.width() - 5, screen.height() - 5}};
    for (const bool overrideRedirect : {true, false}) {
        SCOPED_TRACE(overrideRedirect ? "override-redirect window" : "focused full-screen window");
        const std::uint32_t covering = ShowCoveringWindow(client, overrideRedirect);
        ASSERT_NE(covering, 0u);
        ASSERT_TRUE(WaitUntil([&] {
            return std::all_of(probes.begin(), probes.end(),
                               [&](QPoint p) { return client.RootPixel(p) == green; });
        })) << "the covering window never showed";

        MagentaOverlay overlay;
        Watchdog(overlay);
        bool overlaySeen = false, overlayHasKeys = false;
        bool boxSeen = false, boxHasKeys = false, boxClosedByKey = false, keysBack = false;
        bool menuSeen = false, menuClosedByKey = false;
        QTimer::singleShot(0, &overlay, [&] {
            overlaySeen = WaitUntil([&] {
                return std::all_of(probes.begin(), probes.end(),
                                   [&](QPoint p) { return client.RootPixel(p) == magenta; });
            });
            overlayHasKeys = WaitUntil([&] {
                return overlay.isActiveWindow() && client.FocusedWindow() == std::uint32_t(overlay.winId());
            });

            auto* box =
                new QMessageBox(QMessageBox::Warning, QStringLiteral("Save"),
                                QStringLiteral("The file cannot be written."), QMessageBox::Ok, &overlay);
            box->setAttribute(Qt::WA_DeleteOnClose);
            QPointer<QMessageBox> watched(box);
            box->open();
            boxHasKeys = WaitUntil([&] {
                return box->isActiveWindow() && client.FocusedWindow() == std::uint32_t(box->winId());
            });
            boxSeen = WaitUntil([&] {
                const QRect r = client.ScreenRect(box->winId());
                return !r.isEmpty() && client.RootPixel(r.center()) != magenta &&
                       client.RootPixel(r.topLeft() + QPoint(2, 2)) != magenta;
            });
            client.TypeEscape();
            boxClosedByKey = WaitUntil([&] { return watched.isNull() || !watched->isVisible(); });
            keysBack = WaitUntil([&] { return client.FocusedWindow() == std::uint32_t(overlay.winId()); });

            QMenu menu(&overlay);
            for (const char* entry : {"Undo", "Reselect", "Accept", "Save...", "Exit"})
                menu.addAction(QString::fromLatin1(entry));
            menu.popup(QPoint(400, 300));
            menuSeen = WaitUntil(
                [&] { return menu.isVisible() && client.RootPixel(menu.geometry().center()) != magenta; });
            client.TypeEscape();
            menuClosedByKey = WaitUntil([&] { return !menu.isVisible(); });
            overlay.CancelAndClose();
        });
        EXPECT_EQ(overlay.ShowDialog(), DialogResult::Cancel);
        EXPECT_TRUE(overlaySeen) << "the overlay is not seen above the covering window";
        EXPECT_TRUE(overlayHasKeys);
        EXPECT_TRUE(boxHasKeys) << "the message box does not take the keyboard";
        EXPECT_TRUE(boxSeen) << "the message box is not seen above the overlay";
        EXPECT_TRUE(boxClosedByKey);
        EXPECT_TRUE(keysBack) << "the keyboard did not come back to the overlay";
        EXPECT_TRUE(menuSeen) << "the menu is not seen above the overlay";
        EXPECT_TRUE(menuClosedByKey);
        client.DestroyWindow(covering);
        client.Sync();
    }
}
