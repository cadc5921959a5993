/*
 * Drives the magnifier window through its menu, text boxes, settings file and refresh tick, and
 * checks the window, layout and painted frame that result. The fixture tests share one path:
 * prepare the settings file and monitors, call Open, act on the form or on the screen and desktop
 * views, then read form and its Layout. What Open reads has to be in place before it runs; later
 * changes go to the view objects. Tick is called directly to get a frame without waiting for the
 * timer, while WaitUntil covers effects that arrive through the event loop. The last tests do
 * without the fixture.
 */
#include "magnifier/LayoutManager.h"
#include "magnifier/Resources.h"
#include "tests/magnifier/FormFixture.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QXmlStreamReader>

using magnifier::ColorMode;
using magnifier::MagnifierForm;
using magnifier_tests::MagnifierFormFixture;

namespace {

TEST_F(MagnifierFormFixture, FirstStartWithoutSettings) {
    Open();
    EXPECT_EQ(form->RefreshTimer()->interval(), 100);
    EXPECT_TRUE(form->RefreshTimer()->isActive());
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(form->Layout(), nullptr);
    EXPECT_FLOAT_EQ(form->Layout()->ZoomFactor(), 2.0f);
    EXPECT_EQ(form->size(), QSize(300, 300)); // the Default size mode
    EXPECT_EQ(Ticked(), QStringList({"itmNormal", "itmSizeDefault"}));
    EXPECT_DOUBLE_EQ(form->windowOpacity(), 1.0);
    EXPECT_EQ(Box("itmOpacity")->text(), "100");
    EXPECT_EQ(Box("itmZoom")->text(), "2");
    // The tray icon shows from the start, with its menu; its balloon at the first show.
    EXPECT_TRUE(trayView->IsVisible());
    EXPECT_EQ(trayView->ContextMenu(), form->NotifyMenu());
    EXPECT_FALSE(trayView->ToolTip().isEmpty());
    // The balloon may come a little after the window is shown, so the test waits for it. The wait
    // is an ASSERT because the lines below index the first balloon.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return !trayView->Balloons().isEmpty(); }));
    EXPECT_EQ(trayView->Balloons()[0].title, trayView->ToolTip());
    EXPECT_EQ(trayView->Balloons()[0].timeoutMs, 2000);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    // The mask strips the hint bits and leaves the window type. Equality is needed: Qt's type
    // values share bits, so a plain & with Qt::Tool would also be non-zero for an ordinary window.
    EXPECT_EQ(form->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
}

// Separators count as entries here: twelve named entries and three separators make fifteen. A
// submenu appears once, under the name of its own entry; boxes such as itmZoom sit inside the
// submenus and are not in this list.
TEST_F(MagnifierFormFixture, MenuHasItsFifteenEntriesInOrder) {
    Open(false);
    QStringList names;
    for (QAction* a : form->NotifyMenu()->actions())
        names.append(a->objectName());
    EXPECT_EQ(names,
              QStringList({"itmNormal", "itmGrayscale", "itmInvertColors", "ToolStripSeparator1",
                           "OpacityToolStripMenuItem", "ZoomToolStripMenuItem", "RefreshToolStripMenuItem",
                           "HotkeyToolStripMenuItem", "ToolStripSeparator2", "SizeToolStripMenuItem",
                           "itmLockedCursorMode", "itmDetach", "itmHide", "ToolStripSeparator3", "itmExit"}));
    EXPECT_EQ(Entry("OpacityToolStripMenuItem")->text(), "Opacity");
    EXPECT_EQ(Entry("SizeToolStripMenuItem")->text(), "Size");
    // The hotkey box swallows every key.
    QLineEdit* hotkey = Box("itmHotkey");
    const QString fixed = hotkey->text();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    // sendEvent delivers the key to the box directly and returns once it is handled, so the box
    // needs neither focus nor a visible menu, and the text can be compared straight away.
    QApplication::sendEvent(hotkey, &press);
    EXPECT_EQ(hotkey->text(), fixed);
}

// Each case writes some keys and leaves the rest to their defaults. Two kinds of bad value are
// told apart: unreadable or unknown ones fall back (a SizeMode of Tiny gives the vertical strip, a
// ColorMode of Sepia gives Normal), while a zoom of 500 is clamped to 100. A strip is a tenth of
// the 1920 x 1080 screen in one direction: 192 wide when vertical, 108 high when horizontal.
TEST_F(MagnifierFormFixture, LoadAppliesStoredValuesAndFallsBack) {
    struct Case {
        const char* name;
        QList<std::pair<QString, QString>> stored;
        QSize size;
        // Compared as an ordered list, so names must be given alphabetically and not in menu
        // order: itmDetach comes before itmInvertColors although the menu has it later.
        QStringList ticked;
        int interval;
        float zoom;
        double opacity;
    };
    const Case cases[] = {
        {"unknown size mode, stored grayscale",
         {{"SizeMode", "Tiny"}, {"ColorMode", "Grayscale"}},
         {192, 1080},
         {"itmGrayscale", "itmSizeVertical"},
         100,
         2,
         1},
        {"custom size, inverted, locked, detached",
         {{"SizeMode", "Custom"},
          {"Size", "640, 200"},
          {"ColorMode", "Invert"},
          {"LockedCursor", "true"},
          {"Detached", "true"},
          {"Zoom", "4.5"},
          {"RefreshDelay", "40"}},
         {640, 200},
         {"itmDetach", "itmInvertColors", "itmLockedCursorMode", "itmSizeCustom"},
         40,
         4.5f,
         1},
        {"horizontal strip, unknown colour mode, half opacity",
         {{"SizeMode", "Horizontal"}, {"ColorMode", "Sepia"}, {"Opacity", "50"}},
         {1920, 108},
         {"itmNormal", "itmSizeHorizontal"},
         100,
         2,
         0.5},
        {"out-of-range values",
         {{"RefreshDelay", "0"},
          {"Zoom", "500"},
          {"Opacity", "0"},
          {"Size", "garbage"},
          {"SizeMode", "Custom"}},
         {500, 500},
         {"itmNormal", "itmSizeCustom"},
         100,
         100,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from an empty store. Otherwise the zoom of 4.5 from the second case
        // would still be there for the third, which stores no zoom and expects the default of 2.
        QFile::remove(IniPath());
        for (const auto& [key, value] : c.stored)
            Store(key, value);
        Open();
        EXPECT_EQ(form->size(), c.size);
        EXPECT_EQ(Ticked(), c.ticked);
        EXPECT_EQ(form->RefreshTimer()->interval(), c.interval);
        EXPECT_FLOAT_EQ(form->Layout()->ZoomFactor(), c.zoom);
        // Qt keeps the window opacity in steps of 1/255, so 0.5 reads back as 127/255, about
        // 0.498. Hence the tolerance here and in the other opacity checks.
        EXPECT_NEAR(form->windowOpacity(), c.opacity, 0.01);
        // Destroys the window at once, without the Exit entry, so that the next pass opens a new
        // one on its own settings.
        delete form.data();
    }
}

// Each box treats bad input in its own way. Zoom and opacity above 100 are rewritten to 100 in the
// box itself, an empty zoom becomes 1, and a refresh delay of 0 leaves the timer as it was.
TEST_F(MagnifierFormFixture, BoxesActOnTheWindow) {
    Open();
    Type("itmZoom", "250");
    EXPECT_EQ(Box("itmZoom")->text(), "100");
    EXPECT_FLOAT_EQ(form->Layout()->ZoomFactor(), 100.0f);
    Type("itmZoom", "");
    EXPECT_EQ(Box("itmZoom")->text(), "1");
    // The selection matters for the next key: a 3 takes the place of the filled-in 1 instead of
    // joining it to make 13.
    EXPECT_EQ(Box("itmZoom")->selectedText(), "1"); // typing replaces it
    Type("itmZoom", "3");
    EXPECT_FLOAT_EQ(form->Layout()->ZoomFactor(), 3.0f);

    // An interval of 0 would make a QTimer fire whenever the event loop is idle, so the running
    // interval of 100 has to stay.
    Type("itmRefreshDelay", "0");
    EXPECT_EQ(form->RefreshTimer()->interval(), 100); // not taken
    Type("itmRefreshDelay", "25");
    EXPECT_EQ(form->RefreshTimer()->interval(), 25);
    // setText replaces the whole text without any key event, so the limit of 10000 must be applied
    // to the changed text and not in key handling alone.
    Box("itmRefreshDelay")->setText("123456"); // pasted
    EXPECT_EQ(Box("itmRefreshDelay")->text(), "10000");
    EXPECT_EQ(form->RefreshTimer()->interval(), 10000);

    Type("itmOpacity", "50");
    EXPECT_NEAR(form->windowOpacity(), 0.5, 0.01);
    Type("itmOpacity", "150");
    EXPECT_EQ(Box("itmOpacity")->text(), "100");
    EXPECT_NEAR(form->windowOpacity(), 1.0, 0.01);
}

// Size and colour form two separate groups. Picking an entry clears the tick of its own group
// only, which is why the list below holds one name from each.
TEST_F(MagnifierFormFixture, SizeAndColourEntriesAreExclusive) {
    Open();
    Entry("itmSizeVertical")->trigger();
    EXPECT_EQ(form->size(), QSize(192, 1080));
    Entry("itmSizeHorizontal")->trigger();
    EXPECT_EQ(form->size(), QSize(1920, 108));
    EXPECT_EQ(form->Layout()->WindowBounds().size(), QSize(1920, 108)); // the resize reached the layout
    Entry("itmInvertColors")->trigger();
    EXPECT_EQ(Ticked(), QStringList({"itmInvertColors", "itmSizeHorizontal"}));
    EXPECT_EQ(form->CurrentColorMode(), ColorMode::Invert);
    Entry("itmGrayscale")->trigger();
    EXPECT_EQ(form->CurrentColorMode(), ColorMode::Grayscale);
}

// Changes most of the settings through the menu and the boxes, leaves by the Exit entry, reads the
// file, then opens a second window on the same file. The numbers differ from the defaults, so a
// value that was not saved or not loaded shows up.
TEST_F(MagnifierFormFixture, ExitStoresEverythingAndARestartGivesItBack) {
    Open();
    Entry("itmSizeHorizontal")->trigger();
    Entry("itmGrayscale")->trigger();
    Entry("itmLockedCursorMode")->trigger();
    Type("itmZoom", "4");
    Type("itmRefreshDelay", "250");
    Type("itmOpacity", "60");
    form->move(40, 30);
    // Read right after the move, before the event loop can run a tick. The window is not detached,
    // so a tick would carry it off to the pointer.
    const QPoint left = form->pos();
    Entry("itmExit")->trigger();
    // form turns null when the window is destroyed, which happens in the event loop after the
    // trigger. The file is read only after that.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return form.isNull(); })); // closed and gone
    EXPECT_TRUE(messages.errors.isEmpty());

    QSettings store(IniPath(), QSettings::IniFormat);
    EXPECT_EQ(store.value("SizeMode").toString(), "Horizontal");
    EXPECT_EQ(store.value("ColorMode").toString(), "Grayscale");
    EXPECT_EQ(store.value("Zoom").toString(), "4");
    EXPECT_EQ(store.value("RefreshDelay").toString(), "250");
    EXPECT_EQ(store.value("Opacity").toString(), "60");
    // The actual window size is stored although the mode is Horizontal; the Custom check at the
    // end relies on it. Reading it with toString also shows that it was written as one string:
    // QSettings reads an unquoted comma in an INI value as a list, which toString would turn into
    // an empty string.
    EXPECT_EQ(store.value("Size").toString(), "1920, 108");
    EXPECT_EQ(store.value("LockedCursor").toString(), "true");
    EXPECT_EQ(store.value("Detached").toString(), "false");
    EXPECT_EQ(store.value("Location").toString().toStdString(), "40, 30");

    Open();
    EXPECT_EQ(form->pos(), left); // where the user left it (a tick would follow the pointer)
    EXPECT_EQ(Ticked(), QStringList({"itmGrayscale", "itmLockedCursorMode", "itmSizeHorizontal"}));
    EXPECT_FLOAT_EQ(form->Layout()->ZoomFactor(), 4.0f);
    EXPECT_EQ(form->RefreshTimer()->interval(), 250);
    EXPECT_NEAR(form->windowOpacity(), 0.6, 0.01);
    // Custom gives back the size of the last exit.
    Entry("itmSizeCustom")->trigger();
    EXPECT_EQ(form->size(), QSize(1920, 108));
}

// A stored size larger than the desktop would make every tick grab and scale a frame of that
// size: the window, and its sizing border, take no more than the virtual desktop.
TEST_F(MagnifierFormFixture, NoSizeLargerThanTheDesktop) {
    // Width and height are limited separately. Two monitors side by side give 1920 + 1280 = 3200
    // across, so a stored 6000 x 500 becomes 3200 x 500, with the height untouched.
    const struct {
        const char* name;
        QList<QRect> monitors;
        QString stored;
        QSize size;
    } cases[] = {
        {"one monitor", {QRect(0, 0, 1920, 1080)}, "5000, 4000", {1920, 1080}},
        {"too wide for two monitors side by side",
         {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)},
         "6000, 500",
         {3200, 500}},
        {"a size that fits is kept", {QRect(0, 0, 1920, 1080)}, "1900, 1000", {1900, 1000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(IniPath());
        Store("SizeMode", "Custom");
        Store("Size", c.stored);
        // Set before Open so that the stored size is already limited by these monitors when the
        // window loads it.
        monitors = c.monitors;
        Open();
        EXPECT_EQ(form->size(), c.size);
        EXPECT_EQ(form->Layout()->WindowBounds().size(), c.size);
        const QSize desktop = desktopView->VirtualScreenBounds().size();
        EXPECT_EQ(form->maximumSize(), desktop);
        // Asks for 500 more than the desktop both ways, 2420 x 1580 for the first case. Qt holds a
        // resize to maximumSize, so the window ends at exactly the desktop size.
        form->resize(desktop + QSize(500, 500)); // dragged by the border
        EXPECT_EQ(form->size(), desktop);
        delete form.data();
    }
}

// The monitors change (one is added, removed or resized): the window sees it at once, although
// the pointer has not moved.
TEST_F(MagnifierFormFixture, AScreenChangeReachesTheLayoutAndTheSizeLimit) {
    Open();
    // The pointer stays here for the rest of the test, so whatever the layout learns later comes
    // from the screen change and not from a pointer move.
    desktopView->pointer = QPoint(900, 300);
    form->Tick();
    ASSERT_EQ(form->Layout()->ScreenSize(), QSize(1920, 1080));
    desktopView->monitors = {QRect(0, 0, 1280, 400)};
    QScreen* screen = QGuiApplication::primaryScreen();
    // The signal carries the screen's real, unchanged geometry. The 1280 x 400 expected below can
    // therefore come only from the desktop view, not from the signal's argument.
    emit screen->geometryChanged(screen->geometry()); // as the platform tells of a new mode
    ASSERT_TRUE(testing_support::WaitUntil([&] { return form->Layout()->ScreenSize() == QSize(1280, 400); }));
    EXPECT_TRUE(form->Layout()->TooTall());
    EXPECT_EQ(form->maximumSize(), QSize(1280, 400));
    form->Tick();
    // The follow step has to run on this tick even though the pointer is still at (900, 300);
    // skipping it for an unmoved pointer would leave the window placed for the old screen.
    EXPECT_NE(form->Layout()->LastFollowEnd(), magnifier::LayoutManager::FollowEnd::NotRun);
    // The window is 300 high, so (400 - 300) / 2 = 50.
    EXPECT_EQ(form->Layout()->WindowBounds().y(), 50); // centred on the shorter screen
}

// A stored place that shows less than a usable part of the window on every monitor is brought
// onto the nearest one; so is a detached window that a screen change leaves off every monitor.
TEST_F(MagnifierFormFixture, APlaceOffEveryMonitorIsBroughtOntoTheNearest) {
    // The window is 300 x 300, and each coordinate is pulled in just far enough. At (-290, 1070)
    // only 10 x 10 shows, so it goes to x 0 and y 1080 - 300 = 780. From x 5000 it goes to 1920 +
    // 1280 - 300 = 2900. Below the 600 high monitor it goes to y 300 and keeps x 2500. At (-200,
    // 900) a part of 100 x 180 shows, which is enough to leave it alone.
    const struct {
        const char* name;
        QList<QRect> monitors;
        QString stored;
        QPoint place;
    } cases[] = {
        {"a corner of 10 x 10 showing", {QRect(0, 0, 1920, 1080)}, "-290, 1070", {0, 780}},
        {"far right of the right monitor",
         {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)},
         "5000, 100",
         {2900, 100}},
        {"in the gap below the smaller monitor",
         {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 600)},
         "2500, 700",
         {2500, 300}},
        {"above every monitor", {QRect(0, 0, 1920, 1080)}, "700, -3000", {700, 0}},
        {"a usable part shows: left alone", {QRect(0, 0, 1920, 1080)}, "-200, 900", {-200, 900}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(IniPath());
        // A detached window does not follow the pointer, so no tick can overwrite the place under
        // test.
        Store("Detached", "true");
        Store("Location", c.stored);
        monitors = c.monitors;
        Open();
        // The expected places are worked out from this size, so another size would make them
        // meaningless.
        ASSERT_EQ(form->size(), QSize(300, 300));
        EXPECT_EQ(form->pos(), c.place);
        delete form.data();
    }

    QFile::remove(IniPath());
    Store("Detached", "true");
    Store("Location", "2500, 100");
    monitors = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    Open();
    ASSERT_EQ(form->pos(), QPoint(2500, 100));
    desktopView->monitors = {QRect(0, 0, 1920, 1080)}; // the right monitor is switched off
    // The signal serves only as the notice of a change. Which monitors remain is taken from
    // desktopView, so it does not matter that the primary screen is the one passed here.
    emit qApp->screenRemoved(QGuiApplication::primaryScreen());
    // Right-aligned on the left monitor, frame and all.
    EXPECT_TRUE(testing_support::WaitUntil(
        [&] { return form->pos() == QPoint(1920 - form->frameGeometry().width(), 100); }))
        << form->pos().x() << "," << form->pos().y();
}

TEST_F(MagnifierFormFixture, ExitTellsTheUserWhenTheSettingsCannotBeSavedAndStillCloses) {
    // A folder where the file should be: no one, root included, can write the file there.
    ASSERT_TRUE(QDir().mkpath(IniPath()));
    Open();
    Entry("itmExit")->trigger();
    // The failed save must not keep the window open: it still has to close and be destroyed.
    ASSERT_TRUE(testing_support::WaitUntil([&] { return form.isNull(); }));
    // The whole failed save gives a single message. The ASSERT also guards the index below.
    ASSERT_EQ(messages.errors.size(), 1);
    EXPECT_TRUE(messages.errors[0].contains(QDir::toNativeSeparators(IniPath())))
        << messages.errors[0].toStdString();
}

// Only the Exit entry writes settings. The file must not exist at all afterwards, so opening the
// window and changing the colour mode must not create it either.
TEST_F(MagnifierFormFixture, ClosingWithoutExitStoresNothing) {
    Open();
    Entry("itmGrayscale")->trigger();
    form->close();
    ASSERT_TRUE(testing_support::WaitUntil([&] { return form.isNull(); }));
    EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(MagnifierFormFixture, HideStopsTheRefreshAndShowingRestartsIt) {
    Open();
    Entry("itmHide")->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(form->RefreshTimer()->isActive());
    // The tray icon has to outlast the window, since its menu holds the entry that brings the
    // window back.
    EXPECT_TRUE(trayView->IsVisible());
    // The same entry works as a toggle: a second trigger shows the window and starts its timer
    // again.
    Entry("itmHide")->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->RefreshTimer()->isActive());
}

TEST_F(MagnifierFormFixture, DetachGivesATitleBarAndStopsFollowing) {
    Open();
    desktopView->pointer = QPoint(900, 500);
    form->Tick();
    const QPoint followed = form->pos();
    Entry("itmDetach")->trigger();
    // Qt hides a window when its flags are changed, so detaching has to show it again; without
    // that the user would see it vanish.
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowTitleHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_FALSE(form->windowTitle().isEmpty());
    // A clear move of the pointer, from (900, 500) to (100, 100), so that a window still following
    // it would be seen to move.
    desktopView->pointer = QPoint(100, 100);
    form->Tick();
    EXPECT_EQ(form->pos(), followed);
    Entry("itmDetach")->trigger();
    EXPECT_TRUE(form->windowTitle().isEmpty());
    // Attached again, the window follows the pointer on the next tick, and so leaves the place it
    // kept while detached.
    form->Tick();
    EXPECT_NE(form->pos(), followed);
}

// CoordinateColour gives the colour expected at a screen position, so a frame pixel shows which
// source pixel it came from. At zoom 2 the 300 x 300 frame shows a block of 150 x 150.
TEST_F(MagnifierFormFixture, TickPaintsTheSourceEnlarged) {
    Open();
    desktopView->pointer = QPoint(700, 500);
    form->Tick();
    const magnifier::LayoutManager* layout = form->Layout();
    const QRect source(layout->SourceLocation(), layout->SourceSize());
    ASSERT_EQ(form->Frame().size(), QSize(300, 300));
    EXPECT_EQ(screenView->lastGrab, source); // only the source block is grabbed
    // Each source pixel fills 2 x 2 frame pixels, and adding (1, 1) picks the last of the four.
    // The block's last pixel (149, 149) lands on (299, 299), the far corner of the frame, so a
    // shift or a wrong scale would show.
    for (const QPoint block : {QPoint(0, 0), QPoint(10, 140), QPoint(149, 149)})
        EXPECT_EQ(form->Frame().pixel(block * 2 + QPoint(1, 1)),
                  magnifier_tests::CoordinateColour(source.x() + block.x(), source.y() + block.y()));
    // The window must lie clear of the area it grabs, or it could end up magnifying itself.
    EXPECT_FALSE(form->geometry().intersects(source));
    EXPECT_EQ(form->RefreshCount(), 1);
}

// Uses a plain magenta square as the pointer image, so its pixels are easy to tell from the screen
// and from the white border. With zoom 2 the view covers 150 x 150 screen pixels and its centre is
// at 75.
TEST_F(MagnifierFormFixture, LockedPointerStaysCentredAndTheScreenEdgeShowsWhite) {
    Open();
    platform::x11::CursorImage cursor;
    cursor.image = QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
    cursor.image.fill(qRgb(250, 0, 250));
    cursor.hotSpot = QPoint(1, 1);
    screenView->cursor = cursor;
    Entry("itmLockedCursorMode")->trigger();
    const QRgb white = qRgb(255, 255, 255);
    desktopView->pointer = QPoint(3, 5); // the top-left corner
    form->Tick();
    const QImage& frame = form->Frame();
    // The block is centred on the pointer: left of and above the screen it is white, and the
    // pointer image is drawn at the centre of the view (hot spot on the pointer).
    EXPECT_EQ(frame.pixel(0, 0), white);
    // With the pointer at (3, 5) the block starts at (3 - 75, 5 - 75) = (-72, -70). Block pixel
    // (70, 60) is then screen position (-2, -10), just outside the screen, while the next check
    // takes block pixel (72, 70), which is screen position (0, 0).
    EXPECT_EQ(frame.pixel(2 * 70, 2 * 60), white);
    EXPECT_EQ(frame.pixel(2 * (75 - 3) + 1, 2 * (75 - 5) + 1), magnifier_tests::CoordinateColour(0, 0));
    EXPECT_EQ(frame.pixel(2 * 75, 2 * 75), qRgb(250, 0, 250));
    // Away from the edges: no white, the same centred view.
    desktopView->pointer = QPoint(800, 600);
    form->Tick();
    EXPECT_EQ(form->Frame().pixel(0, 0), magnifier_tests::CoordinateColour(800 - 75, 600 - 75));
    EXPECT_EQ(form->Frame().pixel(2 * 75, 2 * 75), qRgb(250, 0, 250));
    // Without the lock the block is held on the screen and the pointer drawn where it lies.
    Entry("itmLockedCursorMode")->trigger();
    desktopView->pointer = QPoint(3, 5);
    form->Tick();
    // The block now starts at (0, 0) and not at (-72, -70), so the pointer at (3, 5) is drawn at
    // frame pixel (6, 10), off the centre.
    EXPECT_EQ(form->Frame().pixel(0, 0), magnifier_tests::CoordinateColour(0, 0));
    EXPECT_EQ(form->Frame().pixel(2 * 3, 2 * 5), qRgb(250, 0, 250));
    // No pointer image (hidden): the screen alone.
    screenView->cursor.reset();
    form->Tick();
    // The same frame pixel that was magenta now shows the screen beneath it, at (3, 5).
    EXPECT_EQ(form->Frame().pixel(2 * 3, 2 * 5), magnifier_tests::CoordinateColour(3, 5));
}

// Raising the window during menu use could cover the menu or take the focus from a box. The tick
// therefore skips only the raise in that case and goes on following and painting.
TEST_F(MagnifierFormFixture, TickRaisesTheWindowUnlessTheMenuIsInUse) {
    enum class Menu { Closed, Open, TypingInABox };
    const struct {
        const char* name;
        Menu menu;
        bool raised;
    } cases[] = {
        {"a box of the menu has the focus", Menu::TypingInABox, false},
        {"the menu is open", Menu::Open, false},
        {"neither", Menu::Closed, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        QMenu* menu = form->NotifyMenu();
        QLineEdit* zoom = Box("itmZoom");
        if (c.menu != Menu::Closed) {
            // popup returns at once, unlike exec, so the test can go on and call Tick while the
            // menu is open.
            menu->popup(QPoint(10, 10));
            ASSERT_TRUE(testing_support::WaitUntil([&] { return menu->isVisible(); }));
        }
        if (c.menu == Menu::TypingInABox) {
            auto* zoomMenu = menu->findChild<QMenu*>(QStringLiteral("contextZoomMenu"));
            // Makes the zoom entry the active one before its submenu opens, as it would be when a
            // user goes through the menu.
            menu->setActiveAction(zoomMenu->menuAction());
            zoomMenu->popup(menu->geometry().topRight());
            ASSERT_TRUE(testing_support::WaitUntil([&] { return zoomMenu->isVisible(); }));
            zoom->setFocus();
            ASSERT_TRUE(testing_support::WaitUntil([&] { return zoom->hasFocus(); }));
        }
        // Reset just before the tick, so that raises from opening the window or the menus are not
        // counted.
        raises = 0;
        // The waits above run the event loop, so the timer may already have refreshed the window.
        // Only the difference made by the explicit tick is compared.
        const int refreshes = form->RefreshCount();
        form->Tick();
        EXPECT_EQ(raises, c.raised ? 1 : 0);
        EXPECT_EQ(form->RefreshCount(), refreshes + 1);       // it still follows and paints
        EXPECT_EQ(menu->isVisible(), c.menu != Menu::Closed); // the tick took nothing away
        EXPECT_EQ(zoom->hasFocus(), c.menu == Menu::TypingInABox);
        menu->hide();
        delete form.data();
    }
}

// Nothing here deletes the two windows: each must destroy itself after it is closed, which the
// QPointers show by turning null. Each window also has its own menu, so closing one does not take
// the other's away.
TEST(MagnifierForm, DefaultConstructorOpensAsManyWindowsAsAsked) {
    QPointer<MagnifierForm> first = new MagnifierForm;
    QPointer<MagnifierForm> second = new MagnifierForm;
    first->show();
    second->show();
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_NE(first->NotifyMenu(), second->NotifyMenu());
    first->close();
    second->close();
    EXPECT_TRUE(testing_support::WaitUntil([&] { return first.isNull() && second.isNull(); }));
}

TEST(MagnifierResources, AddinDescription) {
    const QByteArray bytes = magnifier::Resources::AddinDescription();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")); // UTF-8 with byte-order mark
    QXmlStreamReader xml(bytes);
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.name(), QLatin1String("Addin"));
    // Copied now, because the reader gives the attributes of the current element only and the loop
    // below moves past the root.
    const QXmlStreamAttributes root = xml.attributes();
    EXPECT_EQ(root.value("name"), QLatin1String("Screen Magnifier Addin"));
    EXPECT_EQ(root.value("category"), QLatin1String("Screen Utilities"));
    EXPECT_EQ(root.value("defaultEnabled"), QLatin1String("true"));
    QString menuItemClass;
    // Reads to the end even after a MenuItem is found, so that hasError speaks for the whole
    // document. atEnd is also true after a parse error, so malformed XML ends the loop too.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("MenuItem"))
            menuItemClass = xml.attributes().value("class").toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(menuItemClass, "Magnifier.MagnifierForm");
    EXPECT_FALSE(magnifier::Resources::NotifyIcon().isNull());
    EXPECT_FALSE(magnifier::Resources::FormIcon().isNull());
}

// Checks Settings without a window. The order of KeyNames is part of the check, not only its
// contents.
TEST(MagnifierSettings, KeysAndDefaults) {
    QTemporaryDir dir;
    magnifier::Settings settings(dir.filePath("m.ini"));
    EXPECT_EQ(
        magnifier::Settings::KeyNames(),
        QStringList({"ColorMode", "Detached", "Location", "RefreshDelay", "Size", "Zoom", "LockedCursor",
                     "SizeMode", "HKCtrl", "HKAlt", "HKShift", "HKWin", "HKKey", "Opacity"}));
    EXPECT_EQ(settings.ColorMode(), "");
    EXPECT_FALSE(settings.Detached());
    EXPECT_EQ(settings.Location(), QPoint(0, 0));
    EXPECT_EQ(settings.RefreshDelay(), 100);
    // This size counts for the Custom mode only; in the Default mode the window opens at 300 x
    // 300.
    EXPECT_EQ(settings.Size(), QSize(500, 500));
    EXPECT_FLOAT_EQ(settings.Zoom(), 2.0f);
    EXPECT_FALSE(settings.LockedCursor());
    EXPECT_EQ(settings.SizeMode(), "Default");
    EXPECT_FALSE(settings.HKCtrl() || settings.HKAlt() || settings.HKShift() || settings.HKWin());
    EXPECT_EQ(settings.HKKey(), platform::forms::keys::None);
    EXPECT_EQ(settings.Opacity(), 1);

    // Unreadable points and sizes, and sizes no window can have, read as their defaults.
    {
        // The inner block ends the life of this QSettings before the file is read, and its
        // destructor writes the pending values out.
        QSettings store(dir.filePath("bad.ini"), QSettings::IniFormat);
        store.setValue("Location", "12;x");
        // This one can be parsed, but a width of -5 is impossible. The pair is then dropped as a
        // whole: the usable height of 20 is not kept.
        store.setValue("Size", "-5, 20");
    }
    magnifier::Settings bad(dir.filePath("bad.ini"));
    EXPECT_EQ(bad.Location(), QPoint(0, 0));
    EXPECT_EQ(bad.Size(), QSize(500, 500));
}

} // namespace
