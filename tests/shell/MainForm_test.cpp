/*
 * Drives the shell's main window from outside and checks the tray menu it builds, the shortcuts it
 * registers, its greetings and its reaction to tray clicks and closing. MainFormFixture supplies
 * every service: a recording tray, fake hotkeys that a test can fire or refuse, a private settings
 * file, and tool callbacks that append a word to `started`. A test sets the fixture's fields,
 * calls Make(), presses entries or hotkeys, then compares `started`, the balloons and the
 * messages. Registration happens while the form is constructed, so refused keys and signal
 * connections must be in place before Make().
 */
#include "platform/forms/Form.h"
#include "platform/forms/MenuEntry.h"
#include "platform/forms/TrayIconRecorder.h"
#include "platform/forms/TrayMinimizer.h"
#include "platform/mvvm/ComponentTag.h"
#include "shell/MainForm.h"
#include "shell/Resources.h"
#include "shell/Settings.h"
#include "shell/ShellAppContext.h"
#include "shortcuts/ShortcutItem.h"
#include "tests/shortcuts/Fakes.h"
#include "tests/support/Wait.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <set>
#include <thread>

#include <gtest/gtest.h>

// Builds the delay items into a bare menu, without a main form, and checks what other code relies
// on: the tag holds the seconds, the object name identifies the command, and the callback receives
// the very item that was clicked.
TEST(DelayItems, FiveItemsInOrderWithCaptionNameAndTag) {
    QMenu menu;
    menu.addAction(QStringLiteral("already there"));
    QList<QAction*> clicked;
    shell::MainForm::AddDelayMenuItems(menu, [&clicked](QAction* item) { clicked << item; });
    // Skipping one action leaves only the added items if they were appended after the existing
    // entry, so this also checks that the menu's earlier content is kept in front.
    const QList<QAction*> items = menu.actions().mid(1);
    ASSERT_EQ(items.size(), 5);
    const int delays[] = {5, 10, 30, 45, 60};
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        const int seconds = delays[i];
        SCOPED_TRACE(seconds);
        QAction* item = items[i];
        const QString digits = QString::number(seconds);
        const QVariant tag = platform::mvvm::ComponentTag::Of(item);
        // The type is checked apart from the value because QVariant::toInt() would also convert a
        // text such as "45".
        EXPECT_EQ(tag.typeId(), QMetaType::Int);
        EXPECT_EQ(tag.toInt(), seconds);
        EXPECT_TRUE(item->text().startsWith(digits));
        // Looking at the character after the digits keeps a wrong number from passing: for 5, a
        // caption beginning with "50" also starts with "5", but the next character is a digit.
        EXPECT_FALSE(item->text().at(digits.size()).isDigit()) << qPrintable(item->text());
        EXPECT_TRUE(item->objectName().endsWith(digits));
        // The same check from the other end. For "delayedCapture45" the length is 16, so 16 - 2 -
        // 1 = 13 is the "e" before the number; a name ending in "145" would fail.
        EXPECT_FALSE(item->objectName().at(item->objectName().size() - digits.size() - 1).isDigit());
        // With the menu as parent, Qt deletes the items together with the menu, so nobody else has
        // to free them.
        EXPECT_EQ(item->parent(), &menu);
        names << item->objectName();
        item->trigger();
        // Fatal on purpose: last() on an empty list is not allowed, and the count also shows that
        // one trigger calls the callback exactly once.
        ASSERT_EQ(clicked.size(), i + 1);
        EXPECT_EQ(clicked.last(), item);
    }
    // removeDuplicates() returns how many entries it removed, so 0 means that all names differ.
    EXPECT_EQ(names.removeDuplicates(), 0) << "each delay is its own command";
    EXPECT_EQ(names[3], shell::MainForm::DelayItemName(45));
}

namespace {

using platform::forms::TrayIcon;
using platform::forms::TrayIconRecorder;
namespace keys = platform::forms::keys;

// A main window over a recording tray, a shortcut manager over fake hotkeys and a private settings
// file; every tool records its start instead of opening.
struct MainFormFixture {
    // Members are destroyed in reverse order, so the folder, declared first, outlives the settings
    // object whose file lies in it.
    QTemporaryDir dir;
    shortcuts::test::ManagerFixture shortcutsFixture;
    // Built from shortcutsFixture and declared after it, so the manager is gone before the fake
    // hotkeys and messages it was made with.
    std::unique_ptr<shortcuts::ShortcutManager> manager = shortcutsFixture.Make();
    std::unique_ptr<shell::Settings> settings =
        std::make_unique<shell::Settings>(dir.filePath(QStringLiteral("shell.ini")));
    testing_support::RecordingMessages messages;
    // Read through a callback each time the form asks, not copied into the services, so a test can
    // set it after constructing the fixture.
    bool trayAvailable = true;
    // The log of tool starts, in order. Tests clear it between steps to see only what the next
    // step causes.
    QStringList started;
    // Runs inside the capture callback, after the start has been logged, and so while the form
    // still waits for the tool to return. It is called for the ellipse as well as for the region;
    // left empty, the capture returns at once.
    std::function<void()> duringRegionCapture;
    // Not owning: Make() gives the recorder away with the services. It is null before Make() and
    // must not be used once the form is gone.
    TrayIconRecorder* tray = nullptr;

    // Wires the services to this fixture and builds the form. The form gets raw pointers to the
    // manager, messages and settings, and the callbacks capture `this`, so the fixture must stay
    // where it is and outlive the form; the tests ensure this by declaring the fixture first.
    std::unique_ptr<shell::MainForm> Make() {
        shell::MainForm::Services s;
        auto recorder = std::make_unique<TrayIconRecorder>();
        // Taken before the move, because afterwards `recorder` is null.
        tray = recorder.get();
        s.tray = std::move(recorder);
        s.trayAvailable = [this] { return trayAvailable; };
        s.shortcuts = manager.get();
        s.messages = &messages;
        s.settings = settings.get();
        shell::MainForm::Tools& t = s.tools;
        t.captureWithShape = [this](capture::CaptureShapes shape) {
            // Every shape other than Ellipse is logged as "region".
            started << (shape == capture::CaptureShapes::Ellipse ? "ellipse" : "region");
            if (duringRegionCapture)
                duringRegionCapture();
        };
        t.fullScreenClip = [this] { started << "fullScreen"; };
        // The seconds go into the log entry, so that a wrong delay shows up as a different text,
        // for example "delayed 45".
        t.delayedScreenClip = [this](int seconds) { started << QStringLiteral("delayed %1").arg(seconds); };
        t.webcam = [this] { started << "webcam"; };
        t.protractor = [this] { started << "protractor"; };
        t.colorPicker = [this] { started << "colorPicker"; };
        t.screenRuler = [this] { started << "screenRuler"; };
        t.magnifier = [this] { started << "magnifier"; };
        t.brightness = [this] { started << "brightness"; };
        t.whiteboard = [this] { started << "whiteboard"; };
        t.showWizard = [this] { started << "wizard"; };
        t.shortcutEditor = [this] { started << "shortcutEditor"; };
        t.exit = [this] { started << "exit"; };
        return std::make_unique<shell::MainForm>(std::move(s));
    }
};

// Makes icons comparable, as QIcon has no equality operator. Both sides are rendered for the same
// size and put into one pixel format; a 64 pixel source is scaled down alike on both sides.
QImage Pixels(const QIcon& icon) {
    return icon.pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(MainForm, TrayMenuHoldsTheSixteenEntriesWithImagesAndHandlers) {
    MainFormFixture f;
    const auto form = f.Make();
    struct Case {
        const char* name;
        const char* image;  // empty: none
        const char* starts; // empty: a separator or the submenu
    };
    // A row's position is the action's index in the menu. Other tests address entries by these
    // indexes, such as 2 for the delay submenu, 3 for the ellipse, 9 for the magnifier and 14 for
    // the shortcut editor, so a moved entry has to be followed there too.
    const Case cases[] = {
        {"captureRegionMenuItem", "ScreenCapture_16", "region"},
        {"captureFullScreenMenuItem", "1336882722_Monitor", "fullScreen"},
        {"delayedCaptureMenuItem", "", ""},
        {"captureEllipseMenuItem", "draw_ellipse", "ellipse"},
        {"webcamMenuItem", "Start_Monitor_16", "webcam"},
        {"trayMenuSeparator1", "", ""},
        {"protractorMenuItem", "Protractor_16", "protractor"},
        {"colorPickerMenuItem", "color_picker", "colorPicker"},
        {"screenRulerMenuItem", "Screen_Ruler_16", "screenRuler"},
        {"magnifierMenuItem", "Magnifier_16", "magnifier"},
        {"brightnessMenuItem", "Screen_Brightness_16", "brightness"},
        {"whiteboardMenuItem", "1336986320_windows_users", "whiteboard"},
        {"trayMenuSeparator2", "", ""},
        {"showWizardMenuItem", "", "wizard"},
        {"shortcutSettingsMenuItem", "", "shortcutEditor"},
        {"exitMenuItem", "Exit_16", "exit"},
    };
    const QList<QAction*> entries = form->TrayMenu()->actions();
    // Fatal, because the loop below indexes the list with 0 to 15.
    ASSERT_EQ(entries.size(), 16);
    EXPECT_EQ(f.tray->ContextMenu(), form->TrayMenu());
    EXPECT_TRUE(f.tray->IsVisible());
    EXPECT_FALSE(f.tray->ToolTip().isEmpty());
    EXPECT_EQ(Pixels(f.tray->Icon()), Pixels(shell::Resources::notifyicon()));
    QStringList captions;
    for (int i = 0; i < 16; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        QAction* entry = entries[i];
        EXPECT_EQ(entry->objectName(), QLatin1String(c.name));
        const bool separator = QByteArray(c.name).startsWith("trayMenuSeparator");
        EXPECT_EQ(entry->isSeparator(), separator);
        // Separators have nothing to click. Leaving out the two of them also keeps them out of the
        // caption comparison after the loop, which therefore covers 14 captions.
        if (separator)
            continue;
        captions << platform::forms::MenuEntry::Text(entry);
        if (*c.image)
            EXPECT_EQ(Pixels(entry->icon()),
                      Pixels(QIcon(QPixmap::fromImage(shell::Resources::Image(c.image)))));
        else
            EXPECT_TRUE(entry->icon().isNull());
        // Emptied for each row, so the comparison sees only what this one entry started.
        f.started.clear();
        entry->trigger();
        if (*c.starts)
            EXPECT_EQ(f.started, QStringList{c.starts});
        else
            EXPECT_TRUE(f.started.isEmpty());
    }
    EXPECT_EQ(captions.removeDuplicates(), 0);
    // Entry 3 opens its submenu of the five delays; each starts the delayed capture with its delay.
    QMenu* delays = entries[2]->menu();
    ASSERT_NE(delays, nullptr);
    ASSERT_EQ(delays->actions().size(), 5);
    f.started.clear();
    // The delays run 5, 10, 30, 45, 60, so index 3 is the 45 second item.
    delays->actions()[3]->trigger();
    EXPECT_EQ(f.started, QStringList{"delayed 45"});
    // Only the region entry carries a tool tip of its own.
    for (QAction* entry : entries)
        EXPECT_EQ(platform::forms::MenuEntry::ToolTipText(entry).isEmpty(),
                  entry->objectName() != QLatin1String("captureRegionMenuItem"))
            << qPrintable(entry->objectName());
}

// Compares the registered shortcuts with a table of 18 rows: the 13 clickable tray entries without
// the submenu, plus the five delay items. It also fires some hotkeys to show that they reach the
// same tools as the menu.
TEST(MainForm, FourteenRegistrationsInOrderWithDefaultsCategoriesAndEnabledFlags) {
    MainFormFixture f;
    const auto form = f.Make();
    const QString tools = shell::MainForm::ToolsCategory();
    const QString program = shell::MainForm::ProgramCategory();
    // The delay items are filed under a category that bears the caption of their submenu, so a
    // changed caption renames the category too.
    const QString delayed = shell::MainForm::CaptionOf(QStringLiteral("delayedCaptureMenuItem"));
    EXPECT_NE(tools, program);
    struct Case {
        const char* id;
        platform::forms::Keys keys;
        QString category;
        bool enabled;
    };
    // Modifiers are combined with the key code by a bitwise or. The greeting test shows the result
    // as text: Control | Shift | 0x58 reads "Ctrl+Shift+X".
    constexpr auto CS = keys::Control | keys::Shift;
    // The manager lists items by category, each in the order it was registered.
    const Case cases[] = {
        {"captureRegionMenuItem", keys::PrintScreen, tools, true},
        {"captureFullScreenMenuItem", keys::Control | keys::PrintScreen, tools, true},
        {"captureEllipseMenuItem", 0, tools, true},
        {"webcamMenuItem", 0, tools, true},
        {"protractorMenuItem", CS | 0x50, tools, true},
        {"colorPickerMenuItem", CS | 0x43, tools, true},
        {"screenRulerMenuItem", CS | 0x52, tools, true},
        {"magnifierMenuItem", CS | 0x4D, tools, true},
        {"brightnessMenuItem", CS | 0x42, tools, true},
        {"whiteboardMenuItem", CS | 0x57, tools, false},
        {"delayedCapture5", 0, delayed, true},
        {"delayedCapture10", 0, delayed, true},
        {"delayedCapture30", 0, delayed, true},
        {"delayedCapture45", 0, delayed, true},
        {"delayedCapture60", 0, delayed, true},
        {"showWizardMenuItem", keys::Control | keys::F12, program, true},
        {"shortcutSettingsMenuItem", 0, program, true},
        {"exitMenuItem", 0, program, true},
    };
    const std::vector<shortcuts::ShortcutItem*> items = f.manager->Items();
    // Must hold before the loop, which walks the table and the items with one index.
    ASSERT_EQ(items.size(), std::size(cases));
    const auto& categories = f.manager->Categories().Children;
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0]->Name(), tools);
    // The delays come second because their first item is registered fifth, after four tools and
    // well before the first program command, which is sixteenth.
    EXPECT_EQ(categories[1]->Name(), delayed);
    EXPECT_EQ(categories[2]->Name(), program);
    EXPECT_EQ(f.manager->FindItem(QStringLiteral("delayedCaptureMenuItem")), nullptr)
        << "entry 3 is no command";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.id);
        const shortcuts::ShortcutItem* item = items[i];
        EXPECT_EQ(item->Id, QLatin1String(c.id));
        // Fatal because the next line dereferences the optional, which is undefined when it is
        // empty.
        ASSERT_TRUE(item->DefaultShortcut.has_value()) << "a given value, also where it is 0";
        EXPECT_EQ(*item->DefaultShortcut, c.keys);
        EXPECT_EQ(item->DefaultEnabled, c.enabled);
        EXPECT_EQ(item->Enabled(), c.enabled);
        // Stays false both when no category has the expected name and when the category lacks this
        // item. The search compares pointers, so an equal-looking copy would not count.
        bool filed = false;
        for (const auto& category : categories)
            if (category->Name() == c.category)
                filed =
                    std::find(category->Items.begin(), category->Items.end(), item) != category->Items.end();
        EXPECT_TRUE(filed);
        // An enabled hotkey performs its entry's click; the whiteboard's waits to be enabled.
        const auto held = f.shortcutsFixture.hotKeys.held.find(item->Id);
        // Two reasons keep a hotkey from being held: the whiteboard has a key but is disabled,
        // while the ellipse is enabled but has key 0.
        EXPECT_EQ(held != f.shortcutsFixture.hotKeys.held.end(), c.enabled && c.keys != 0);
    }
    f.started.clear();
    // Calls the stored action directly, as a key press would. at() throws when no action was
    // registered under the id, so a missing registration fails the test.
    f.shortcutsFixture.hotKeys.actions.at(QStringLiteral("captureRegionMenuItem"))();
    f.shortcutsFixture.hotKeys.actions.at(QStringLiteral("magnifierMenuItem"))();
    f.shortcutsFixture.hotKeys.actions.at(QStringLiteral("showWizardMenuItem"))();
    EXPECT_EQ(f.started, (QStringList{"region", "magnifier", "wizard"}));
    EXPECT_EQ(f.manager->FindItem(QStringLiteral("captureRegionMenuItem"))->Description,
              form->TrayMenu()->actions()[0]->toolTip());
    // Entries show their hotkey beside the caption.
    EXPECT_FALSE(
        platform::forms::MenuEntry::ShortcutKeyDisplayString(form->TrayMenu()->actions()[0]).isEmpty());
}

TEST(MainForm, RegistrationsAreMadeInTrayOrderWithTheDelayItemsFifth) {
    MainFormFixture f;
    // Each registration announces the tree's change; the item new to the tree is the one just made.
    QStringList registered;
    // Items() returns the whole tree grouped by category, which hides the order of registration.
    // insert().second is true only for a pointer not seen before, so each signal adds just the
    // newcomer to `registered`.
    std::set<const shortcuts::ShortcutItem*> seen;
    // Connected before Make(), since the registrations are made during construction and would
    // otherwise go unnoticed.
    QObject::connect(f.manager.get(), &shortcuts::ShortcutManager::CategoriesChanged, f.manager.get(), [&] {
        for (const shortcuts::ShortcutItem* item : f.manager->Items())
            if (seen.insert(item).second)
                registered << item->Id;
    });
    const auto form = f.Make();
    const QStringList expected{
        "captureRegionMenuItem", "captureFullScreenMenuItem", "captureEllipseMenuItem",
        "webcamMenuItem",        "delayedCapture5",           "delayedCapture10",
        "delayedCapture30",      "delayedCapture45",          "delayedCapture60",
        "protractorMenuItem",    "colorPickerMenuItem",       "screenRulerMenuItem",
        "magnifierMenuItem",     "brightnessMenuItem",        "whiteboardMenuItem",
        "showWizardMenuItem",    "shortcutSettingsMenuItem",  "exitMenuItem",
    };
    EXPECT_EQ(registered, expected);
}

// Starts one modal tool, presses other tools from within its event loop, and checks that the modal
// ones are ignored while the modeless one opens.
TEST(MainForm, AModalToolPressedWhileOneRunsOpensNoSecond) {
    MainFormFixture f;
    const auto form = f.Make();
    auto& actions = f.shortcutsFixture.hotKeys.actions;
    QList<QAction*> entries = form->TrayMenu()->actions();
    int nested = 0;
    f.duringRegionCapture = [&] {
        // Only the first capture opens the dialog. Should a second one get through, it is still
        // logged as another "region" and fails the comparison, but it does not nest dialogs
        // without end.
        if (nested++)
            return;
        // As the region editor would: a modal run, during which the user presses hotkeys and entries.
        platform::forms::Form modalTool;
        // A zero timer fires only once an event loop runs, here the one inside ShowDialog(), so
        // all presses arrive while the dialog is modal. As the timer's context, the dialog also
        // cancels it if it is destroyed first.
        QTimer::singleShot(0, &modalTool, [&] {
            actions.at(QStringLiteral("captureRegionMenuItem"))();
            actions.at(QStringLiteral("captureFullScreenMenuItem"))();
            actions.at(QStringLiteral("protractorMenuItem"))();
            entries[3]->trigger();                       // ellipse
            entries[2]->menu()->actions()[0]->trigger(); // 5 s delay
            entries[14]->trigger();                      // shortcut editor
            entries[9]->trigger();                       // magnifier: modeless, still opens
            // Ends the modal run; nothing else in the test would make ShowDialog() return.
            modalTool.SetDialogResult(platform::forms::DialogResult::Cancel);
        });
        (void)modalTool.ShowDialog();
    };
    actions.at(QStringLiteral("captureRegionMenuItem"))();
    // "region" is the outer press and "magnifier" the modeless tool. The six other presses, among
    // them a second region capture, must leave no trace.
    EXPECT_EQ(f.started, (QStringList{"region", "magnifier"}));
    // Once it has closed, the next press starts the tool again.
    f.started.clear();
    // Uses a tool that was turned away a moment ago, which shows that the block ends with the
    // first tool and applies to all modal tools together.
    actions.at(QStringLiteral("protractorMenuItem"))();
    EXPECT_EQ(f.started, QStringList{"protractor"});
}

// Runs each case through three greetings: the start, a restore called on another thread and a
// restore on the UI thread. With one balloon per greeting the total goes 1, 2, 3; without a tray
// it stays at 0 and the single note is not repeated.
TEST(MainForm, StartGreetingAndRestoreFromAnyThread) {
    struct Case {
        const char* what;
        bool dontShow;
        bool trayAvailable;
        // What the start opens. The row without a tray opens nothing here, but does open the
        // wizard on a restore, although the start-up window is turned off.
        QStringList atStart;
        QStringList onRestore;
        int balloons; // at start; each further start adds as many
        int notes;
    };
    const Case cases[] = {
        {"defaults", false, true, {"wizard"}, {"wizard"}, 1, 0},
        {"start-up window turned off", true, true, {}, {}, 1, 0},
        // Without a notification area a further start is the way back to the tools.
        {"no tray", true, false, {}, {"wizard"}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainFormFixture f;
        f.trayAvailable = c.trayAvailable;
        f.settings->SetDontShowStartupWizard(c.dontShow);
        // Refusing one key yields exactly one question, which the test uses both as a sign that
        // the start has run and to show that later restores do not ask again.
        f.shortcutsFixture.hotKeys.refused = {keys::PrintScreen};
        const auto form = f.Make();
        form->show();
        ASSERT_TRUE(
            testing_support::WaitUntil([&] { return !f.shortcutsFixture.messages.questions.isEmpty(); }));
        EXPECT_EQ(f.started, c.atStart);
        // Fatal because the balloon is indexed below.
        ASSERT_EQ(f.tray->Balloons().size(), c.balloons);
        if (c.balloons) {
            EXPECT_EQ(f.tray->Balloons()[0].timeoutMs, 2000);
            EXPECT_FALSE(f.tray->Balloons()[0].title.isEmpty());
            EXPECT_FALSE(f.tray->Balloons()[0].text.isEmpty());
        }
        EXPECT_EQ(f.messages.infos.size(), c.notes);
        EXPECT_EQ(f.shortcutsFixture.messages.questions.size(), 1) << "the refused PrintScreen is reported";

        // From another thread: re-posted, nothing happens on the caller's.
        f.started.clear();
        std::thread further([&] { form->Restore(); });
        // No events are processed between the join and the next check, so a call posted to the UI
        // thread cannot have run yet; anything in `started` would have come from the other thread.
        further.join();
        EXPECT_TRUE(f.started.isEmpty());
        // Waits for both conditions, as either may be met from the outset: without a tray the
        // balloon count is already 0, and with the window turned off `started` is already as
        // expected.
        ASSERT_TRUE(testing_support::WaitUntil(
            [&] { return f.tray->Balloons().size() == 2 * c.balloons && f.started == c.onRestore; }, 2000));
        // Once more on the UI thread; never a second report, never a second note.
        form->Restore();
        EXPECT_EQ(f.tray->Balloons().size(), 3 * c.balloons);
        EXPECT_EQ(f.shortcutsFixture.messages.questions.size(), 1);
        EXPECT_EQ(f.messages.infos.size(), c.notes);
        // windowHandle() is null until a native window exists, so it is tested first. The window
        // stays hidden even though show() was called.
        EXPECT_FALSE(form->windowHandle() && form->windowHandle()->isVisible())
            << "the host window never comes on screen";
    }
}

// The greeting names the region capture's key only when that key works, as it is now.
TEST(MainForm, StartGreetingNamesTheRegionKeyThatWorks) {
    const QString region = shell::MainForm::CaptureRegionName();
    struct Case {
        const char* what;
        std::set<platform::forms::Keys> refused;
        // Empty when the row changes nothing; it is tested before it is called.
        std::function<void(shortcuts::ShortcutItem&)> change; // before the start
        const char* key;                                      // null: the greeting names none
    };
    const Case cases[] = {
        {"the default key", {}, {}, "PrintScreen"},
        {"the default refused", {keys::PrintScreen}, {}, nullptr},
        {"a key of the user's",
         {},
         [](auto& item) { item.SetShortcut(keys::Control | keys::Shift | 0x58); },
         "Ctrl+Shift+X"},
        {"no key", {}, [](auto& item) { item.ClearShortcut(); }, nullptr},
        {"switched off", {}, [](auto& item) { item.SetEnabled(false); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainFormFixture f;
        f.settings->SetDontShowStartupWizard(true);
        f.shortcutsFixture.hotKeys.refused = c.refused;
        const auto form = f.Make();
        shortcuts::ShortcutItem* item = f.manager->FindItem(region);
        ASSERT_NE(item, nullptr);
        // Applied after Make(), because the item exists only once the form has registered it, and
        // before Restore(), so the greeting has to read the key as it is at that moment.
        if (c.change)
            c.change(*item);
        // Called on the UI thread, Restore() greets at once, so the balloon can be checked without
        // waiting.
        form->Restore();
        ASSERT_EQ(f.tray->Balloons().size(), 1);
        const QString text = f.tray->Balloons()[0].text;
        const QString shown = f.manager->GetShortcutText(region);
        if (c.key) {
            // Checks the manager's own wording first; the greeting must then contain that same
            // text, so the two cannot drift apart.
            EXPECT_EQ(shown, QLatin1String(c.key));
            EXPECT_TRUE(text.contains(shown)) << qPrintable(text);
        } else {
            // Both the instruction and the default key have to be absent, so a greeting that asks
            // for a press without a working key fails as well.
            EXPECT_FALSE(text.contains(QLatin1String("Press"))) << qPrintable(text);
            EXPECT_FALSE(text.contains(QLatin1String("PrintScreen"))) << qPrintable(text);
        }
        EXPECT_TRUE(text.contains(QLatin1String("icon"))) << "the way in is always named";
    }
}

TEST(MainForm, TrayIconClicksAndClosing) {
    MainFormFixture f;
    f.settings->SetDontShowStartupWizard(true);
    const auto form = f.Make();
    form->show();
    // The condition is never true, so this simply lets events run until the time limit. Whatever
    // the start still had queued is done before the log is cleared.
    testing_support::WaitUntil([] { return false; }, 50);
    f.started.clear();
    f.tray->Activate(TrayIcon::Activation::Click);
    EXPECT_EQ(f.started, QStringList{"wizard"}) << "a left click opens it whatever the setting";
    f.tray->Activate(TrayIcon::Activation::Context);
    f.tray->Activate(TrayIcon::Activation::DoubleClick);
    // The log was not cleared after the left click, so an unchanged single entry proves that the
    // other two activations started nothing.
    EXPECT_EQ(f.started, QStringList{"wizard"});
    EXPECT_FALSE(form->TrayMinimizer().IsInTray());
    EXPECT_FALSE(form->windowHandle() && form->windowHandle()->isVisible())
        << "a double click brings back only a window it hid";
    // Checked before closing, since otherwise the absence of the icon afterwards would prove
    // nothing.
    ASSERT_TRUE(form->HasNotifyIcon());
    form->close();
    EXPECT_FALSE(form->HasNotifyIcon()) << "closing the main window removes the tray icon";
    // Closing does not destroy the form, which the test still owns, and the application context
    // goes on naming it as its main form.
    EXPECT_EQ(shell::ShellAppContext::Default().MainForm(), form.get());
}

} // namespace
