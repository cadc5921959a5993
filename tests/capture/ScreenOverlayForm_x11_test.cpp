#include "OverlayTestSupport.h"
#include "tests/support/Wait.h"

#include "capture/editor/ClipOutputs.h"
#include "capture/overlay/ScreenOverlayForm.h"
#include "platform/forms/MessageHelper.h"
#include "platform/tools/ColorPickerDialog.h"
#include "platform/x11/ScreenCapture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/X11TestClient.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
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

// A dialog of the overlay's, opened as the product opens it; run() shows it modally over the
// overlay and returns once it has closed, true when it closed as cancelled.
struct OverlayDialogCase {
    const char* name;
    const QMetaObject* type;
    std::function<bool(QWidget& overlay)> run;
};

const std::vector<OverlayDialogCase>& OverlayDialogCases() {
    // Not magenta, so the colour dialog's swatches cannot pass for the overlay.
    static const QColor kStartColor(10, 120, 200);
    static const std::vector<OverlayDialogCase> cases = {
        // As the save asks before it replaces a file.
        {"message box", &QMessageBox::staticMetaObject,
         [](QWidget& overlay) {
             return !platform::forms::MessageHelper::Default().Confirm(
                 QStringLiteral("clip.png already exists. Replace it?"), QStringLiteral("Save"), &overlay);
         }},
        {"save dialog", &QFileDialog::staticMetaObject,
         [](QWidget& overlay) { return !ClipOutputs::AskSaveFileName(&overlay).has_value(); }},
        // The style panel's current-colour swatch asks with its window, the editor, as owner.
        {"colour dialog", &QColorDialog::staticMetaObject,
         [](QWidget& overlay) {
             return platform::tools::ColorPickerDialog::PickColor(kStartColor, &overlay) == kStartColor;
         }},
    };
    return cases;
}

// Counts the deliveries of one key's presses from the server to widgets of each top-level window
// (a press propagating to parents counts once for each).
class KeyRecorder : public QObject {
public:
    explicit KeyRecorder(int key) : key_(key) { QCoreApplication::instance()->installEventFilter(this); }
    ~KeyRecorder() override { QCoreApplication::instance()->removeEventFilter(this); }
    int To(const QWidget* window) const { return presses_.value(window); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && event->spontaneous() && watched->isWidgetType() &&
            static_cast<QKeyEvent*>(event)->key() == key_)
            ++presses_[static_cast<QWidget*>(watched)->window()];
        return false;
    }

private:
    int key_;
    QHash<const QWidget*, int> presses_;
};

} // namespace

// Under the window manager, read back from the root: the overlay is seen above an
// override-redirect window and above a focused full-screen window, and holds the keyboard; the
// dialogs (message box, the editor's save and colour dialogs) and menus it opens are seen above
// it and take the keyboard, which comes back to the overlay when they close.
TEST(ScreenOverlayFormX11, IsSeenAboveEveryWindowWithItsDialogsAndMenusAboveIt) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    ASSERT_TRUE(client.HasWindowManager());
    const QRgb green = qRgb(0, 255, 0);
    const QRgb magenta = qRgb(255, 0, 255);
    const QRect screen = client.RootRect();
    const std::vector<QPoint> probes = {{5, 5}, screen.center(), {screen.width() - 5, screen.height() - 5}};
    // A character no file name in the save dialog's folder is likely to start with, so that no
    // completion list opens to take the Escape after it.
    constexpr std::uint32_t kPercent = '%';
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
        bool menuSeen = false, menuClosedByKey = false;
        QTimer::singleShot(0, &overlay, [&] {
            overlaySeen = WaitUntil([&] {
                return std::all_of(probes.begin(), probes.end(),
                                   [&](QPoint p) { return client.RootPixel(p) == magenta; });
            });
            overlayHasKeys = WaitUntil([&] {
                return overlay.isActiveWindow() && client.FocusedWindow() == std::uint32_t(overlay.winId());
            });

            for (const OverlayDialogCase& c : OverlayDialogCases()) {
                SCOPED_TRACE(c.name);
                bool opened = false, hasKeys = false, seen = false, typedReachesIt = false;
                bool closedByKey = false;
                qsizetype mismatched = -1;
                KeyRecorder typed(Qt::Key_Percent);
                const qsizetype overlayEscapes = overlay.escapeModifiers.size();
                testing_support::WhenModalShown([&](QWidget* modal) {
                    QPointer<QWidget> dialog(modal);
                    opened = modal->metaObject()->inherits(c.type) && modal->isWindow();
                    hasKeys = WaitUntil([&] {
                        return modal->isActiveWindow() && client.FocusedWindow() == std::uint32_t(modal->winId());
                    });
                    // The dialog's own picture, read back from the root where the server shows it.
                    seen = WaitUntil([&] {
                        const QRect r = client.ScreenRect(modal->winId());
                        if (r.size() != modal->size())
                            return false;
                        const QImage own = modal->grab().toImage().convertToFormat(QImage::Format_RGB32);
                        mismatched = Mismatches(client.GrabRoot(r), own);
                        // A text cursor may blink between the two pictures.
                        return mismatched >= 0 && mismatched * 100 < qsizetype(r.width()) * r.height();
                    });
                    client.Tap(kPercent);
                    typedReachesIt = WaitUntil([&] { return typed.To(modal) > 0; });
                    client.TypeEscape();
                    closedByKey = WaitUntil([&] { return dialog.isNull() || !dialog->isVisible(); });
                    // Whatever failed, the modal run must end.
                    if (dialog && dialog->isVisible())
                        if (auto* d = qobject_cast<QDialog*>(dialog.data()))
                            d->reject();
                });
                const bool cancelled = c.run(overlay);
                EXPECT_TRUE(opened) << "the dialog shown is not the expected one";
                EXPECT_TRUE(hasKeys) << "the dialog does not take the keyboard";
                EXPECT_TRUE(seen) << "the dialog is not seen above the overlay; pixels differing: " << mismatched;
                EXPECT_TRUE(typedReachesIt) << "typing does not reach the dialog";
                EXPECT_EQ(typed.To(&overlay), 0) << "typing reached the overlay under the dialog";
                EXPECT_TRUE(closedByKey) << "Escape did not close the dialog";
                EXPECT_TRUE(cancelled);
                EXPECT_EQ(overlay.escapeModifiers.size(), overlayEscapes) << "the Escape reached the overlay";
                EXPECT_TRUE(overlay.isVisible());
                EXPECT_TRUE(WaitUntil([&] {
                    return overlay.isActiveWindow() && client.FocusedWindow() == std::uint32_t(overlay.winId());
                })) << "the keyboard did not come back to the overlay";
            }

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
        EXPECT_TRUE(menuSeen) << "the menu is not seen above the overlay";
        EXPECT_TRUE(menuClosedByKey);
        client.DestroyWindow(covering);
        client.Sync();
    }
}
