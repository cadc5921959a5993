/*
 * Drives the start-up window's tiles, delay menu and check box and compares the results with
 * expected values. The fixture builds a main window first, so the shortcut manager already holds
 * the entries whose captions and hotkeys the tiles show, then builds the start-up window over the
 * same manager and settings. A clicked tile runs a recording stub that appends to a shared list,
 * which is inspected after the event loop has turned. Make must come before Show, and Show before
 * anything that needs titles or delay items. The last test goes without the fixture and follows
 * the window the class itself keeps.
 */
#include "platform/forms/Form.h"
#include "platform/forms/ImageTile.h"
#include "platform/forms/MenuEntry.h"
#include "platform/forms/TrayIconRecorder.h"
#include "platform/mvvm/ComponentTag.h"
#include "shell/MainForm.h"
#include "shell/Resources.h"
#include "shell/Settings.h"
#include "shell/StartupWizardForm.h"
#include "tests/shortcuts/Fakes.h"
#include "tests/support/Wait.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPointer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>
#include <thread>

namespace {

using platform::forms::ImageTile;
using testing_support::WaitUntil;

// A start-up window over the shortcuts a main window registered with fake hotkeys, and a private
// settings file; its tools record their start and whether the window was still open then.
struct WizardFixture {
    // Declaration order matters from here down: the settings need the folder, the manager is made
    // by the shortcuts fixture, and the main window points at both. Destruction runs in reverse,
    // so the main window goes before the objects it was given.
    QTemporaryDir dir;
    shortcuts::test::ManagerFixture shortcutsFixture;
    std::unique_ptr<shortcuts::ShortcutManager> manager = shortcutsFixture.Make();
    shell::Settings settings{dir.filePath(QStringLiteral("shell.ini"))};
    QStringList started;
    // Turns null by itself once the window is destroyed, which happens on close because of
    // WA_DeleteOnClose. The recording lambdas and the destructor rely on that.
    QPointer<shell::StartupWizardForm> form;
    std::unique_ptr<shell::MainForm> mainForm;

    WizardFixture() {
        shell::MainForm::Services main;
        main.shortcuts = manager.get();
        main.settings = &settings;
        main.tray = std::make_unique<platform::forms::TrayIconRecorder>();
        mainForm = std::make_unique<shell::MainForm>(std::move(main));
    }

    // Builds the window without showing it, so a test can still change settings or shortcuts
    // before the first show. A second call just points form at the new window, so the previous one
    // should be closed first and left to delete itself.
    shell::StartupWizardForm* Make() {
        shell::StartupWizardForm::Services s;
        s.shortcuts = manager.get();
        s.settings = &settings;
        // Returns a callable that looks at the window when the tool starts, not when the callable
        // is made. A webcam start after the window closed gives "webcam"; one while it is still on
        // screen gives "webcam (open)", which fails an exact comparison.
        const auto record = [this](const QString& what) {
            return [this, what] { started << what + (form && form->isVisible() ? " (open)" : ""); };
        };
        shell::MainForm::Tools& t = s.tools;
        // The shape arrives only with the call, so the recorder is built and run on the spot,
        // hence the trailing call parentheses.
        t.captureWithShape = [record](capture::CaptureShapes shape) {
            record(shape == capture::CaptureShapes::Rectangle ? "region" : "ellipse")();
        };
        t.fullScreenClip = record("fullScreen");
        // The number of seconds becomes part of the entry, so 30 is recorded as "delayed 30" and a
        // wrong menu item can be told from the right one.
        t.delayedScreenClip = [this, record](int seconds) {
            record(QStringLiteral("delayed %1").arg(seconds))();
        };
        t.webcam = record("webcam");
        t.protractor = record("protractor");
        t.colorPicker = record("colorPicker");
        t.screenRuler = record("screenRuler");
        t.magnifier = record("magnifier");
        t.brightness = record("brightness");
        t.whiteboard = record("whiteboard");
        form = new shell::StartupWizardForm(std::move(s));
        form->setAttribute(Qt::WA_DeleteOnClose);
        return form;
    }
    // A failed ASSERT returns from Show only. The calling test is marked as failed but carries on.
    void Show() {
        form->show();
        // The titles and delay items come with the first show.
        ASSERT_TRUE(WaitUntil([&] { return !form->DelayMenu()->isEmpty(); }));
    }
    // Runs before the members are destroyed, so the window never outlives the manager and settings
    // it points at. If it has already deleted itself the pointer is null and the delete does
    // nothing.
    ~WizardFixture() { delete form.data(); }
};

// Pins the look and wiring of the tiles one by one: place, colours, image, fonts, offsets, tag and
// texts. A tile added, removed or moved in the window needs the same change in this table.
TEST(StartupWizardForm, TileTable) {
    WizardFixture f;
    f.Make();
    f.Show();
    struct Case {
        const char* name;
        // Top left corner within the window. Tiles of 180 by 90 stand three to a row with gaps of
        // 6, so columns start at 3, 189 and 375 and rows at 3, 99, 195 and 291.
        QPoint at;
        QColor face, highlight;
        int theme;
        const char* image;
        QSize imageSize;
        // Given in points, while the tile's font is set in pixels; the check below converts at 96
        // pixels to 72 points.
        qreal titlePoints;
        bool bold;
        QPoint description, image_, title;
        // Object name of the tray entry the tile stands for. Where one is given, the tile's
        // description has to equal that entry's caption.
        const char* tag;
        // The hotkey as text, or none for a tile that shows no title.
        QString titleText;
        bool visible;
    };
    const QString none;
    const Case cases[] = {
        {"captureRegionTile",
         {3, 3},
         {131, 154, 66},
         {155, 186, 57},
         4,
         "1336882576_7-Image capture",
         {64, 64},
         14.25,
         false,
         {10, 20},
         {10, 10},
         {15, 5},
         "captureRegionMenuItem",
         QStringLiteral("PrintScreen"),
         true},
        {"delayedCaptureTile",
         {189, 3},
         {191, 60, 50},
         {204, 82, 67},
         2,
         "Timer32",
         {48, 48},
         14.25,
         false,
         {10, 20},
         {10, 20},
         {10, 5},
         "",
         none,
         true},
        {"fullScreenTile",
         {375, 3},
         {96, 8, 84},
         {108, 19, 103},
         6,
         "1336882722_Monitor",
         {48, 48},
         14.25,
         false,
         {10, 20},
         {10, 20},
         {10, 5},
         "captureFullScreenMenuItem",
         QStringLiteral("Ctrl+PrintScreen"),
         true},
        {"webcamTile",
         {3, 99},
         {81, 155, 164},
         {100, 180, 186},
         0,
         "Camera_128",
         {48, 48},
         14.25,
         false,
         {15, 20},
         {10, 20},
         {10, 5},
         "webcamMenuItem",
         none,
         true},
        {"protractorTile",
         {189, 99},
         {64, 64, 64},
         {92, 92, 92},
         5,
         "applications-engineering-2",
         {48, 48},
         16.25,
         false,
         {5, 28},
         {10, 20},
         {10, 5},
         "protractorMenuItem",
         QStringLiteral("Ctrl+Shift+P"),
         true},
        {"colorPickerTile",
         {375, 99},
         {217, 127, 0},
         {230, 135, 0},
         9,
         "Color_Picker_128",
         {48, 48},
         18.25,
         false,
         {15, 15},
         {10, 20},
         {10, 5},
         "colorPickerMenuItem",
         QStringLiteral("Ctrl+Shift+C"),
         true},
        {"screenRulerTile",
         {3, 195},
         {113, 75, 41},
         {116, 77, 42},
         8,
         "kruler",
         {48, 48},
         18.25,
         false,
         {15, 28},
         {10, 20},
         {10, 5},
         "",
         none,
         true},
        {"magnifierTile",
         {189, 195},
         {80, 70, 166},
         {100, 87, 185},
         7,
         "Magnifying_48",
         {48, 48},
         18.25,
         false,
         {5, 28},
         {10, 20},
         {10, 5},
         "",
         none,
         true},
        {"brightnessTile",
         {375, 195},
         {77, 103, 170},
         {82, 111, 178},
         11,
         "1336132477_Gnome-Weather-Clear-48",
         {48, 48},
         15.75,
         true,
         {5, 30},
         {10, 20},
         {10, 5},
         "",
         none,
         true},
        {"whiteboardTile",
         {3, 291},
         {191, 60, 50},
         {204, 82, 67},
         2,
         "1336986320_windows_users",
         {48, 48},
         18.25,
         false,
         {15, 15},
         {10, 20},
         {10, 5},
         "",
         none,
         false},
        {"helpTile",
         {189, 291},
         {128, 0, 0},
         {178, 34, 34},
         3,
         "Help_Metro_66",
         {48, 48},
         24,
         true,
         {10, 23},
         {10, 20},
         {10, 5},
         "",
         none,
         false},
    };
    // The order of this list is a contract: the tests below pick tiles by index, for example 1 for
    // the delay tile, 4 for the protractor and 7 for the magnifier.
    const QList<ImageTile*> tiles = f.form->Tiles();
    // Has to be fatal, since the loop indexes the table with positions from the tile list and a
    // longer list would read past its end.
    ASSERT_EQ(tiles.size(), int(std::size(cases)));
    for (int i = 0; i < tiles.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const ImageTile* tile = tiles[i];
        EXPECT_EQ(tile->objectName(), QLatin1String(c.name));
        EXPECT_EQ(tile->geometry(), QRect(c.at, QSize(180, 90)));
        EXPECT_EQ(tile->BaseColor(), c.face);
        EXPECT_EQ(tile->HighlightColor(), c.highlight);
        EXPECT_EQ(int(tile->ColorTheme()), c.theme);
        // QImage compares the pixel format too, so both sides are brought to one format and only
        // the picture itself can differ.
        EXPECT_EQ(tile->Image().toImage().convertToFormat(QImage::Format_ARGB32),
                  shell::Resources::Image(c.image).convertToFormat(QImage::Format_ARGB32));
        EXPECT_EQ(tile->ImageSize(), c.imageSize);
        EXPECT_EQ(tile->TitleFont().family(), shell::StartupWizardForm::TileFontFamily());
        // 14.25 points give 19 pixels, 18.25 give 24.33 and round to 24, and 24 give 32.
        EXPECT_EQ(tile->TitleFont().pixelSize(), qRound(c.titlePoints * 96 / 72));
        EXPECT_EQ(tile->TitleFont().bold(), c.bold);
        EXPECT_EQ(tile->DescriptionOffset(), c.description);
        EXPECT_EQ(tile->ImageOffset(), c.image_);
        EXPECT_EQ(tile->TitleOffset(), c.title);
        EXPECT_EQ(tile->TextOffset(), QPoint(0, 0));
        EXPECT_FALSE(tile->ShowBorder());
        EXPECT_EQ(tile->TextColor(), QColor(Qt::white));
        // Asks whether the tile would show when the window does, which separates tiles hidden on
        // purpose from a window that is not on screen.
        EXPECT_EQ(tile->isVisibleTo(f.form), c.visible);
        EXPECT_EQ(tile->Tag().toString(), QLatin1String(c.tag));
        EXPECT_EQ(tile->Title(), c.titleText);
        EXPECT_FALSE(tile->Description().isEmpty());
        // The tooltip holds the description in HTML-escaped form, so the plain text is escaped
        // before the search. The delay and whiteboard tiles are exempt from this check.
        EXPECT_TRUE(tile->toolTip().contains(tile->Description().toHtmlEscaped()) ||
                    QByteArray(c.name) == "delayedCaptureTile" || QByteArray(c.name) == "whiteboardTile");
        if (*c.tag) {
            EXPECT_EQ(tile->Description(), shell::MainForm::CaptionOf(QLatin1String(c.tag)))
                << "the tile says what its tray entry says";
        }
    }
    EXPECT_FALSE(tiles[0]->Title().isEmpty());
    EXPECT_EQ(f.form->size(), QSize(621, 430));
}

// Titles are read when a window is first shown, not followed afterwards. Disabling the
// protractor's hotkey therefore leaves the open window as it is and shows up in the next one.
TEST(StartupWizardForm, ADisabledHotkeyLeavesItsTileUntitledAndAFreshWindowReadsChanges) {
    WizardFixture f;
    f.Make();
    f.Show();
    EXPECT_FALSE(f.form->Tiles()[4]->Title().isEmpty());
    // This name is the tag of tile 4 in the table above, which ties the disabled shortcut to the
    // tile checked here.
    f.manager->FindItem(QStringLiteral("protractorMenuItem"))->SetEnabled(false);
    EXPECT_FALSE(f.form->Tiles()[4]->Title().isEmpty()) << "an open window keeps its titles";
    f.form->close();
    f.Make();
    f.Show();
    EXPECT_TRUE(f.form->Tiles()[4]->Title().isEmpty());
}

// Leaves out tile 1, which opens a menu instead of starting a tool, and tiles 9 and 10, which are
// hidden.
TEST(StartupWizardForm, TilesCloseTheWindowThenStartTheirTool) {
    struct Case {
        int tile;
        const char* starts;
    };
    const Case cases[] = {{0, "region"},      {2, "fullScreen"},  {3, "webcam"},    {4, "protractor"},
                          {5, "colorPicker"}, {6, "screenRuler"}, {7, "magnifier"}, {8, "brightness"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.starts);
        // A click closes and deletes the window, so each case needs a fixture of its own with an
        // empty list.
        WizardFixture f;
        f.Make();
        f.Show();
        f.form->Tiles()[c.tile]->click();
        ASSERT_TRUE(WaitUntil([&] { return !f.started.isEmpty(); }));
        // Comparing the whole list catches both failures at once: a second start would add an
        // entry, and a start before the close would add the " (open)" suffix.
        EXPECT_EQ(f.started, QStringList{c.starts}) << "started once, after the window closed";
    }
}

// A modal run blocks no window, so a tile can be clicked while one is on screen: a modal tool's
// tile brings that run forward instead of stacking a second on it; a modeless tool opens.
TEST(StartupWizardForm, AModalToolsTileDuringAModalRunStartsNothing) {
    // Region, full screen, protractor and colour picker, by their place in the tile list.
    const int modalTiles[] = {0, 2, 4, 5};
    for (const int tile : modalTiles) {
        SCOPED_TRACE(tile);
        WizardFixture f;
        f.Make();
        f.Show();
        platform::forms::Form running;
        bool clicked = false;
        // ShowDialog blocks until a result is set, so the click is queued beforehand and runs
        // inside the dialog's own loop. The wait in it has a condition that never holds, so it
        // turns events for its whole limit and gives a wrongly started tool time to appear in the
        // list.
        QTimer::singleShot(0, &running, [&] {
            f.form->Tiles()[tile]->click();
            // The tool would start on the next turn, after the window closed.
            WaitUntil([] { return false; }, 50);
            clicked = true;
            running.SetDialogResult(platform::forms::DialogResult::Cancel);
        });
        (void)running.ShowDialog();
        // Shows that the queued click really ran; without it an empty list would prove nothing.
        EXPECT_TRUE(clicked);
        EXPECT_TRUE(f.started.isEmpty()) << qPrintable(f.started.join(' '));
    }
    // The counterpart: the magnifier is modeless, so its tile still starts it while the dialog is
    // running.
    WizardFixture f;
    f.Make();
    f.Show();
    platform::forms::Form running;
    QTimer::singleShot(0, &running, [&] {
        f.form->Tiles()[7]->click();
        // Waits inside the dialog's loop, so the start is seen before the result ends the run.
        WaitUntil([&] { return !f.started.isEmpty(); });
        running.SetDialogResult(platform::forms::DialogResult::Cancel);
    });
    (void)running.ShowDialog();
    EXPECT_EQ(f.started, QStringList{"magnifier"});
}

// The delay tile starts nothing by itself. Only a chosen menu item does, and dismissing the menu
// must leave the window open for another try.
TEST(StartupWizardForm, DelayTileOpensItsMenuAndAnItemStartsThatDelay) {
    WizardFixture f;
    f.Make();
    f.Show();
    QMenu* menu = f.form->DelayMenu();
    // Fatal because the third item is fetched by index further down.
    ASSERT_EQ(menu->actions().size(), 5);
    f.form->Tiles()[1]->click();
    EXPECT_TRUE(menu->isVisible());
    // Dismissed without a choice: the window stays and nothing starts.
    menu->close();
    // Lets events run for a while, so that a close or start queued by the dismissed menu would be
    // noticed.
    WaitUntil([] { return false; }, 50);
    EXPECT_TRUE(f.form->isVisible());
    EXPECT_TRUE(f.started.isEmpty());
    f.form->Tiles()[1]->click();
    menu->actions()[2]->trigger();
    ASSERT_TRUE(WaitUntil([&] { return !f.started.isEmpty(); }));
    EXPECT_EQ(f.started, QStringList{"delayed 30"});
}

// Checks both directions of the link between box and setting: a click writes the setting, and a
// change of the setting moves the box.
TEST(StartupWizardForm, BoxFollowsAndSetsTheSetting) {
    WizardFixture f;
    // Set before the window exists, so the box has to pick up its first state from the store.
    f.settings.SetDontShowStartupWizard(true);
    f.Make();
    QCheckBox* box = f.form->DontShowCheckBox();
    EXPECT_TRUE(box->isChecked());
    box->click();
    EXPECT_FALSE(f.settings.DontShowStartupWizard());
    box->click();
    EXPECT_TRUE(f.settings.DontShowStartupWizard());
    // The setting changed elsewhere while the window is open shows in the box, on this thread and
    // from another.
    f.settings.SetDontShowStartupWizard(false);
    EXPECT_FALSE(box->isChecked());
    f.settings.SetDontShowStartupWizard(true);
    EXPECT_TRUE(box->isChecked());
    // Joining guarantees that the write has finished, but the box belongs to this thread and
    // follows through the event loop. That is why this check waits, while the two same-thread
    // changes above are checked at once.
    std::thread([&] { f.settings.SetDontShowStartupWizard(false); }).join();
    EXPECT_TRUE(WaitUntil([&] { return !box->isChecked(); }));
    EXPECT_FALSE(f.settings.DontShowStartupWizard()) << "following the setting wrote nothing back";
}

TEST(StartupWizardForm, TheBoxIsOnDiskAsSoonAsItIsTicked) {
    WizardFixture f;
    f.Make();
    const QString store = f.settings.StorePath();
    // Opens the store anew on every call and reads the key by its stored name, bypassing the
    // settings object under test. The value comes back as text, hence the comparison with "true"
    // and "false".
    const auto onDisk = [&] { return QSettings(store, QSettings::IniFormat).value("DontShowStartupWizard"); };
    f.form->DontShowCheckBox()->click();
    EXPECT_EQ(onDisk().toString(), QStringLiteral("true"));
    f.form->DontShowCheckBox()->click();
    EXPECT_EQ(onDisk().toString(), QStringLiteral("false"));
    EXPECT_EQ(shell::Settings(store).DontShowStartupWizard(), false);
}

TEST(StartupWizardForm, ShowWizardRaisesTheOpenWindowOrMakesAFreshOne) {
    QTemporaryDir data;
    // ShowWizard takes no services, so the only way to steer its files into a temporary folder is
    // the environment, set before the first call.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", data.path().toLocal8Bit());
    EXPECT_EQ(shell::StartupWizardForm::Current(), nullptr);
    shell::StartupWizardForm::ShowWizard();
    QPointer<shell::StartupWizardForm> first = shell::StartupWizardForm::Current();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    shell::StartupWizardForm::ShowWizard();
    EXPECT_EQ(shell::StartupWizardForm::Current(), first.data());
    // Counts visible start-up windows among all top-level widgets; a widget of another class casts
    // to null and adds 0.
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        open += qobject_cast<shell::StartupWizardForm*>(w) && w->isVisible();
    EXPECT_EQ(open, 1);
    // Unlike the fixture's windows, this one is not deleted on close. It stays as the current
    // window, hidden, until the next ShowWizard replaces it.
    first->close();
    EXPECT_EQ(shell::StartupWizardForm::Current(), first.data()) << "kept after it closed";
    shell::StartupWizardForm::ShowWizard();
    // Checked with no event loop in between, so the old window must be gone by the time ShowWizard
    // returns.
    EXPECT_TRUE(first.isNull()) << "the closed one is disposed";
    ASSERT_NE(shell::StartupWizardForm::Current(), nullptr);
    EXPECT_TRUE(shell::StartupWizardForm::Current()->isVisible());
    EXPECT_TRUE(WaitUntil([] { return !shell::StartupWizardForm::Current()->DelayMenu()->isEmpty(); }));
    // No fixture owns this window, so it is deleted here by hand.
    delete shell::StartupWizardForm::Current();
}

} // namespace
