/*
 * Checks the drawing toolbar through its strip: which items it builds, how clicks select a tool,
 * which events it raises and how it is dragged. Most tests go through a fixture that sends mouse
 * events straight to the strip and logs four toolbar signals by name, so both the order and the
 * absence of events can be compared. The log keeps growing during a test, so tests that click to
 * set up a state clear it before the step they measure.
 */
#include "capture/toolbar/DrawToolbar.h"

#include "capture/Resources.h"
#include "capture/Settings.h"
#include "capture/toolbar/ToolStrip.h"
#include "capture/toolbar/ToolStripItem.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace capture {
namespace {

// A shown host with the toolbar at the size the region editor gives it, and a log of the
// toolbar's events in the order they came.
struct Fixture {
    Fixture() {
        host.resize(800, 400);
        toolbar = new DrawToolbar(&host);
        // Wide enough for all the items to be laid out, which Click relies on: it refuses an item
        // with empty bounds.
        toolbar->setGeometry(100, 100, 470, 29);
        host.show();
        // Makes one slot per signal. The name is a string literal, so the captured pointer stays
        // valid for as long as the connection does.
        const auto log = [this](const char* name) {
            return [this, name] { events.emplace_back(name); };
        };
        QObject::connect(toolbar, &DrawToolbar::ToolChanged, toolbar, log("ToolChanged"));
        QObject::connect(toolbar, &DrawToolbar::UndoClicked, toolbar, log("UndoClicked"));
        QObject::connect(toolbar, &DrawToolbar::CloseClicked, toolbar, log("CloseClicked"));
        QObject::connect(toolbar, &DrawToolbar::AcceptClicked, toolbar, log("AcceptClicked"));
    }

    ToolStrip& Strip() { return toolbar->Strip(); }
    ToolStripItem* Item(const std::string& name) {
        ToolStripItem* item = Strip().Item(QString::fromStdString(name));
        // ADD_FAILURE records the error but does not stop the test, so callers still receive the
        // null pointer.
        if (!item)
            ADD_FAILURE() << "no item " << name;
        return item;
    }
    void SendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        // Points are in the strip's own coordinates. After a drag has moved the toolbar, the same
        // local point therefore stands for another place in the host.
        QMouseEvent e(type, QPointF(at), Strip().mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
        QApplication::sendEvent(&Strip(), &e);
    }
    // Press and release in the middle of the item, as a mouse click.
    void Click(const std::string& name) {
        const QRect r = Strip().ItemBounds(Item(name));
        // A failed ASSERT returns from this helper only. The calling test goes on, and its later
        // checks run without the click.
        ASSERT_FALSE(r.isEmpty()) << name << " is not shown";
        SendMouse(QEvent::MouseButtonPress, r.center(), Qt::LeftButton, Qt::LeftButton);
        SendMouse(QEvent::MouseButtonRelease, r.center(), Qt::LeftButton, Qt::NoButton);
    }
    // Collects names from the whole strip and not just from the tools, so an item checked by
    // mistake shows up as well.
    std::set<std::string> Checked() {
        std::set<std::string> names;
        for (ToolStripItem* item : Strip().Items())
            if (item->Checked())
                names.insert(item->objectName().toStdString());
        return names;
    }

    QWidget host;
    DrawToolbar* toolbar;
    std::vector<std::string> events;
};

TEST(DrawToolbar, BuildsItsThirteenItemsInOrder) {
    struct Expected {
        const char* name;
        ItemKind kind;
        QSize size;
        const char* image; // resource key, or null
        // Only the seven drawing tools carry a style. For other items the expected tag is empty,
        // and the comparison covers that too.
        std::optional<DrawStyle> tag;
    };
    const Expected expected[] = {
        {"blurButton", ItemKind::Button, {23, 29}, "draw_convolve", DrawStyle::Blur},
        {"highlightButton", ItemKind::Button, {23, 29}, "Highlight16", DrawStyle::Highlight},
        {"rectangleButton", ItemKind::Button, {23, 29}, "Rectangular", DrawStyle::Rectangle},
        {"ellipseButton", ItemKind::Button, {23, 29}, "Ellipse", DrawStyle::Ellipse},
        {"textButton", ItemKind::Button, {23, 29}, "Text", DrawStyle::Text},
        {"arrowButton", ItemKind::Button, {23, 29}, "Arrow", DrawStyle::Arrow},
        {"lineButton", ItemKind::Button, {23, 29}, "Line", DrawStyle::Line},
        {"widthComboBox", ItemKind::ComboBox, {50, 23}, nullptr, std::nullopt},
        {"toolSeparator", ItemKind::Separator, {6, 32}, nullptr, std::nullopt},
        {"undoButton", ItemKind::Button, {23, 29}, "Redo", std::nullopt},
        {"undoSeparator", ItemKind::Separator, {6, 32}, nullptr, std::nullopt},
        {"closeButton", ItemKind::Button, {23, 29}, "Exit", std::nullopt},
        {"outputDropDownButton", ItemKind::DropDownButton, {29, 29}, "Accept", std::nullopt},
    };
    Fixture f;
    const QList<ToolStripItem*>& items = f.Strip().Items();
    // An ASSERT, because the loop below indexes this list and the expected table side by side.
    ASSERT_EQ(items.size(), 13);
    // Each item has to begin to the right of the previous one's last pixel, which rules out
    // overlaps as well as a wrong order. Starting at -1 lets the first item begin at 0.
    int lastRight = -1;
    for (int i = 0; i < 13; ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        ToolStripItem* item = items[i];
        EXPECT_EQ(item->objectName().toStdString(), e.name);
        EXPECT_EQ(item->Kind(), e.kind);
        EXPECT_EQ(item->Size(), e.size);
        EXPECT_EQ(item->Tag(), e.tag);
        if (e.image) {
            const QImage& resource = Resources::Image(QString::fromLatin1(e.image));
            ASSERT_FALSE(resource.isNull());
            // Compares sizes only, so this tells a wrong image from the right one only where their
            // dimensions differ.
            EXPECT_EQ(item->Image().size(), resource.size());
        }
        if (e.kind != ItemKind::Separator && e.kind != ItemKind::ComboBox) {
            EXPECT_FALSE(item->ToolTipText().isEmpty());
        }
        // Laid out left to right, all of them shown at the editor's width.
        const QRect r = f.Strip().ItemBounds(item);
        ASSERT_FALSE(r.isEmpty());
        EXPECT_GT(r.left(), lastRight);
        lastRight = r.right();
    }
    EXPECT_EQ(Resources::Line().size(), QSize(32, 32));
    EXPECT_EQ(Resources::Redo().size(), QSize(15, 14));
    EXPECT_EQ(f.toolbar->WidthComboBox()->count(), 21);
    EXPECT_EQ(f.toolbar->WidthComboBox()->currentText(), QStringLiteral("2"));
    // Item 7 is the width box. The real combo box widget must lie exactly over the place that the
    // strip reserves for its item.
    EXPECT_EQ(f.toolbar->WidthComboBox()->geometry(), f.Strip().ItemBounds(items[7]));
    // The accept button exists from the start but stays out of the strip until compact mode puts
    // it there.
    EXPECT_FALSE(items.contains(f.toolbar->AcceptButton()));
    EXPECT_TRUE(f.Strip().GripVisible());
    EXPECT_LT(f.Strip().GripRectangle().right(), f.Strip().ItemBounds(items[0]).left());
    EXPECT_EQ(f.toolbar->CurrentTool(), DrawStyle::None);
    EXPECT_EQ(f.toolbar->DockStyle(), DrawToolsDockStyle::None);
    EXPECT_TRUE(f.Checked().empty());
    // The width is the toolbar's 470 less 2 on either side. The height stays 32 although the
    // toolbar is only 29 high, so the strip reaches past its lower edge.
    EXPECT_EQ(f.Strip().geometry(), QRect(2, 2, 466, 32));
    // The initial size of a toolbar and its size hint are separate values, so a change to one need
    // not show in the other.
    EXPECT_EQ(DrawToolbar().size(), QSize(364, 40));
    EXPECT_EQ(f.toolbar->sizeHint(), QSize(224, 29));
}

TEST(DrawToolbar, ToolClicksFollowTheSelectionRules) {
    struct Case {
        const char* name;
        // Clicked in this order on a fresh toolbar. The other fields describe the state after the
        // last click.
        std::vector<std::string> clicks;
        DrawStyle tool;
        std::set<std::string> checked;
    };
    const Case cases[] = {
        {"one tool", {"rectangleButton"}, DrawStyle::Rectangle, {"rectangleButton"}},
        {"same tool again", {"ellipseButton", "ellipseButton"}, DrawStyle::None, {}},
        {"another tool", {"ellipseButton", "rectangleButton"}, DrawStyle::Rectangle,
         {"rectangleButton"}},
        {"blur then highlight", {"blurButton", "highlightButton"}, DrawStyle::Highlight,
         {"highlightButton"}},
        {"blur twice", {"blurButton", "blurButton"}, DrawStyle::None, {}},
        {"off and on", {"lineButton", "lineButton", "lineButton"}, DrawStyle::Line,
         {"lineButton"}},
        {"every tool", {"textButton", "arrowButton", "lineButton", "blurButton"},
         DrawStyle::Blur, {"blurButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        for (const std::string& click : c.clicks)
            f.Click(click);
        EXPECT_EQ(f.toolbar->CurrentTool(), c.tool);
        EXPECT_EQ(f.Checked(), c.checked);
        // One event per click, also for a click that switches a tool off: "off and on" gives
        // three.
        EXPECT_EQ(f.events, std::vector<std::string>(c.clicks.size(), "ToolChanged"));
    }
}

TEST(DrawToolbar, ResetToolClearsEveryToolSilently) {
    for (const char* tool : {"highlightButton", "blurButton", "rectangleButton", "textButton"}) {
        SCOPED_TRACE(tool);
        Fixture f;
        f.Click(tool);
        // Drops the ToolChanged from the click above, so that anything logged from here on would
        // come from ResetTool.
        f.events.clear();
        f.toolbar->ResetTool();
        EXPECT_EQ(f.toolbar->CurrentTool(), DrawStyle::None);
        EXPECT_TRUE(f.Checked().empty());
        EXPECT_TRUE(f.events.empty());
        // The next click on the same tool selects it again.
        f.Click(tool);
        // A reset that cleared only the check marks would fail here, because the click would then
        // count as a second one and switch the tool off.
        EXPECT_NE(f.toolbar->CurrentTool(), DrawStyle::None);
    }
}

TEST(DrawToolbar, OtherItemsRaiseTheirOwnEventsOrNone) {
    struct Case {
        const char* item;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"undoButton", {"UndoClicked"}},
        {"closeButton", {"CloseClicked"}},
        {"toolSeparator", {}},
        {"undoSeparator", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Fixture f;
        // A tool is selected beforehand so that the last check can show that these items leave the
        // selection alone.
        f.Click("rectangleButton");
        f.events.clear();
        f.Click(c.item);
        EXPECT_EQ(f.events, c.events);
        EXPECT_EQ(f.toolbar->CurrentTool(), DrawStyle::Rectangle);
    }
}

TEST(DrawToolbar, OutputDropDownOpensItsMenuAndRaisesNothing) {
    Fixture f;
    f.Click("outputDropDownButton");
    // Reached while the menu is still open, so opening it does not block the click that caused it.
    QMenu* menu = f.toolbar->OutputMenu();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(f.events.empty());
    // Closes the popup before the test goes on, as an open one would stay over the toolbar.
    menu->hide();

    std::vector<std::string> names;
    // Separators are written as "-", so their place in the order is compared too.
    for (QAction* action : menu->actions())
        names.push_back(action->isSeparator() ? "-" : action->objectName().toStdString());
    const std::vector<std::string> expected = {
        "copyToolStripMenuItem",        "saveToolStripMenuItem",
        "toolStripMenuItemSendEmail",   "toolStripMenuItemEditInEditor",
        "editInPaintToolStripMenuItem", "-",
        "optionMenuItem",               "openFolderMenuItem"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(f.toolbar->SaveMenuItem()->objectName(), QStringLiteral("saveToolStripMenuItem"));
    EXPECT_FALSE(f.toolbar->SaveMenuItem()->icon().isNull());
    EXPECT_FALSE(f.toolbar->EditInPaintToolStripMenuItem()->toolTip().isEmpty());

    int copies = 0;
    // Menu entries report through their own QAction signal. The toolbar's event log stays empty
    // even when one is triggered.
    QObject::connect(f.toolbar->CopyToolStripMenuItem(), &QAction::triggered, f.toolbar,
                     [&] { ++copies; });
    f.toolbar->CopyToolStripMenuItem()->trigger();
    EXPECT_EQ(copies, 1);
    EXPECT_TRUE(f.events.empty());

    // They start checked and toggle on each click.
    for (QAction* check : {f.toolbar->OptionMenuItem(), f.toolbar->OpenFolderMenuItem()}) {
        SCOPED_TRACE(check->objectName().toStdString());
        ASSERT_TRUE(check->isCheckable());
        EXPECT_TRUE(check->isChecked());
        // Two triggers, there and back, show a real toggle and leave the entry as it was found.
        check->trigger();
        EXPECT_FALSE(check->isChecked());
        check->trigger();
        EXPECT_TRUE(check->isChecked());
    }
}

TEST(DrawToolbar, CheckItemsStartCheckedWhateverTheSettingsHold) {
    Settings& settings = Settings::Default();
    // The settings object is shared by the whole process, so the old values are kept and put back
    // for later tests.
    const bool autoExit = settings.AutoExitAfterAction();
    const bool openFolder = settings.OpenFolderAfterSave();
    settings.SetAutoExitAfterAction(false);
    settings.SetOpenFolderAfterSave(false);
    // Built while both settings are false. If the constructor took the check marks from them, the
    // entries would start unchecked.
    DrawToolbar toolbar;
    settings.SetAutoExitAfterAction(autoExit);
    settings.SetOpenFolderAfterSave(openFolder);
    EXPECT_TRUE(toolbar.OptionMenuItem()->isChecked());
    EXPECT_TRUE(toolbar.OpenFolderMenuItem()->isChecked());
}

TEST(DrawToolbar, LineWidthParsesWholeNumbersAndFallsBackToTheDefaultEntry) {
    struct Case {
        const char* text;
        float width;
        // Accepted text stays exactly as typed, spaces and plus sign included. Rejected text is
        // replaced by the default entry, so reading the width can change the box.
        const char* boxAfter;
    };
    // Whole numbers from 0 to 100 pass. For example, 101 and -1 fall just outside, "2.5" is not
    // whole, and 99999999999 does not fit a 32-bit integer; these all give 2.
    const Case cases[] = {
        {"7", 7, "7"},
        {"  12 ", 12, "  12 "},
        {"+3", 3, "+3"},
        {"0", 0, "0"},
        {"100", 100, "100"},
        {"101", 2, "2"},
        {"-1", 2, "2"},
        {"2.5", 2, "2"},
        {"abc", 2, "2"},
        {"", 2, "2"},
        {"99999999999", 2, "2"},
    };
    Fixture f;
    QComboBox* box = f.toolbar->WidthComboBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        box->setEditText(QString::fromLatin1(c.text));
        EXPECT_EQ(f.toolbar->LineWidth(), c.width);
        EXPECT_EQ(box->currentText(), QString::fromLatin1(c.boxAfter));
        // Each read parses again; after a fallback the default entry is read.
        EXPECT_EQ(f.toolbar->LineWidth(), c.width);
    }
    box->setCurrentIndex(5);
    // The expected width comes from the entry's own text, so the test does not depend on what the
    // list holds at index 5.
    EXPECT_EQ(f.toolbar->LineWidth(), box->itemText(5).toFloat());
}

TEST(DrawToolbar, HandleShortcutTakesOnlyCtrlZ) {
    struct Case {
        const char* name;
        // Key and modifiers share one number. As the rows show, 0x5A is Z, and 0x20000 adds Ctrl,
        // 0x10000 Shift and 0x40000 Alt. The match must be exact, so an additional Shift makes
        // Ctrl+Z a different key.
        int key;
        bool handled;
    };
    const Case cases[] = {
        {"Ctrl+Z", 0x2005A, true},
        {"Ctrl+Shift+Z", 0x3005A, false},
        {"Z", 0x5A, false},
        {"Alt+Z", 0x4005A, false},
        {"Ctrl+Y", 0x20059, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        EXPECT_EQ(f.toolbar->HandleShortcut(c.key), c.handled);
        EXPECT_EQ(f.events, c.handled ? std::vector<std::string>{"UndoClicked"}
                                      : std::vector<std::string>{});
    }
}

TEST(DrawToolbar, CtrlZInTheWidthBoxIsUndoNotTheBoxsOwnUndo) {
    // The key may reach the box's line edit or the combo box that forwards it.
    for (const bool toCombo : {false, true}) {
        SCOPED_TRACE(toCombo ? "combo box" : "line edit");
        Fixture f;
        QLineEdit* edit = f.toolbar->WidthComboBox()->lineEdit();
        ASSERT_NE(edit, nullptr);
        QWidget* receiver = toCombo ? static_cast<QWidget*>(f.toolbar->WidthComboBox()) : edit;
        edit->selectAll();
        // Typed with insert() because setText() would clear the line edit's undo history, and the
        // box would then have nothing of its own to undo.
        edit->insert(QStringLiteral("7")); // undoable typing
        // Without something to undo, the unchanged text below would prove nothing.
        ASSERT_TRUE(edit->isUndoAvailable());

        // As the window system delivers a key: the shortcut override first, then the press.
        const auto key = [&](int code, Qt::KeyboardModifiers mods, const QString& text) {
            QKeyEvent override(QEvent::ShortcutOverride, code, mods, text);
            QApplication::sendEvent(receiver, &override);
            QKeyEvent press(QEvent::KeyPress, code, mods, text);
            QApplication::sendEvent(receiver, &press);
        };
        key(Qt::Key_Z, Qt::ControlModifier, QString());
        // Two Qt events were sent for one key stroke, yet the undo must be raised once, not once
        // for each of them.
        EXPECT_EQ(f.events, std::vector<std::string>{"UndoClicked"});
        // The box's own undo would have taken the 7 out again.
        EXPECT_EQ(edit->text(), QStringLiteral("7"));

        // Other keys still reach the box.
        key(Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        EXPECT_EQ(edit->text(), QStringLiteral("75"));
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QString());
        // Still the single event from before: with Shift added, the key is no longer the toolbar's
        // undo.
        EXPECT_EQ(f.events.size(), 1u);
    }
}

TEST(DrawToolbar, CompactModeSwapsTheOutputDropDownForAccept) {
    Fixture f;
    f.toolbar->SetCompactMode(true);
    EXPECT_TRUE(f.toolbar->CompactMode());
    // Still 13, because one item takes the other's place at the end of the strip.
    EXPECT_EQ(f.Strip().Items().size(), 13);
    EXPECT_EQ(f.Strip().Items().last(), f.toolbar->AcceptButton());
    EXPECT_EQ(f.Strip().Item(QStringLiteral("outputDropDownButton")), nullptr);
    f.Click("acceptButton");
    EXPECT_EQ(f.events, std::vector<std::string>{"AcceptClicked"});

    f.toolbar->SetCompactMode(false);
    EXPECT_EQ(f.Strip().Items().last()->objectName(), QStringLiteral("outputDropDownButton"));
    EXPECT_EQ(f.Strip().Items().size(), 13);
    EXPECT_FALSE(f.Strip().Items().contains(f.toolbar->AcceptButton()));
    // The item that returns needs a new layout as well as its place in the list, or it could not
    // be clicked.
    EXPECT_FALSE(f.Strip().ItemBounds(f.Strip().Items().last()).isEmpty());
}

TEST(DrawToolbar, DockStyleIsOnlyStored) {
    Fixture f;
    const QImage before = f.toolbar->grab().toImage();
    f.toolbar->SetDockStyle(DrawToolsDockStyle::BottomUp);
    EXPECT_EQ(f.toolbar->DockStyle(), DrawToolsDockStyle::BottomUp);
    // Compares the rendered pixels before and after, so a style that changed the look would be
    // noticed, as would one that moved the toolbar in the next check.
    EXPECT_EQ(f.toolbar->grab().toImage(), before);
    EXPECT_EQ(f.toolbar->pos(), QPoint(100, 100));
}

TEST(DrawToolbar, DraggingByTheStripStopsAtTheHostsTopLeft) {
    Fixture f;
    // Past the last item, where the strip shows only its background.
    const QPoint start(f.Strip().width() - 10, 10);
    // Guards the starting point: a press on an item does not drag, and the moves below would then
    // test something else.
    ASSERT_EQ(f.Strip().ItemAt(start), nullptr);
    f.SendMouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    f.SendMouse(QEvent::MouseMove, start + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    // The pointer went (30, 20) from the press, so the toolbar goes from (100, 100) to (130, 120).
    EXPECT_EQ(f.toolbar->pos(), QPoint(130, 120));
    // Asks for a place far above and left of the host. Both coordinates are held at 0, so the
    // toolbar cannot be lost past that corner.
    f.SendMouse(QEvent::MouseMove, start - QPoint(300, 300), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f.toolbar->pos(), QPoint(0, 0));
    f.SendMouse(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(f.events.empty());
}

TEST(DrawToolbar, PressesOnItemsDoNotDragTheToolbar) {
    struct Case {
        const char* name;
        Qt::MouseButton button;
    };
    for (const Case& c : {Case{"left", Qt::LeftButton}, Case{"right", Qt::RightButton}}) {
        SCOPED_TRACE(c.name);
        Fixture f;
        const QPoint on = f.Strip().ItemBounds(f.Item("rectangleButton")).center();
        f.SendMouse(QEvent::MouseButtonPress, on, c.button, c.button);
        // A small move that stays within the 23 by 29 item, like the slight shake of a hand during
        // a click.
        f.SendMouse(QEvent::MouseMove, on + QPoint(3, 2), Qt::NoButton, c.button);
        EXPECT_EQ(f.toolbar->pos(), QPoint(100, 100));
        f.SendMouse(QEvent::MouseButtonRelease, on + QPoint(3, 2), c.button, Qt::NoButton);
        EXPECT_EQ(f.toolbar->pos(), QPoint(100, 100));
    }
    // The click itself still counts.
    Fixture f;
    f.Click("rectangleButton");
    EXPECT_EQ(f.toolbar->CurrentTool(), DrawStyle::Rectangle);
    EXPECT_EQ(f.toolbar->pos(), QPoint(100, 100));

    // Leaving the item with the left button held starts the drag where the strip shows through.
    const QPoint on = f.Strip().ItemBounds(f.Item("ellipseButton")).center();
    const QPoint background(f.Strip().width() - 10, 10);
    ASSERT_EQ(f.Strip().ItemAt(background), nullptr);
    f.SendMouse(QEvent::MouseButtonPress, on, Qt::LeftButton, Qt::LeftButton);
    f.SendMouse(QEvent::MouseMove, background, Qt::NoButton, Qt::LeftButton);
    // The first move over the background starts the drag and fixes its offset, but moves nothing.
    // The following move of (10, 5) then gives (110, 105).
    EXPECT_EQ(f.toolbar->pos(), QPoint(100, 100));
    f.SendMouse(QEvent::MouseMove, background + QPoint(10, 5), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(f.toolbar->pos(), QPoint(110, 105));
    f.SendMouse(QEvent::MouseButtonRelease, background + QPoint(10, 5), Qt::LeftButton,
                Qt::NoButton);
}

TEST(DrawToolbar, MouseEventsOnTheToolbarDoNotReachTheHost) {
    // The region editor beneath would take a press that reached it as the start of a selection.
    struct Host : QWidget {
        // Qt passes a mouse event that a child ignores on to its parent, so these counters show
        // what the toolbar let through.
        void mousePressEvent(QMouseEvent*) override { ++presses; }
        void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
        int presses = 0;
        int releases = 0;
    } host;
    host.resize(800, 400);
    auto* toolbar = new DrawToolbar(&host);
    toolbar->setGeometry(100, 100, 470, 29);
    host.show();
    ToolStrip& strip = toolbar->Strip();
    const struct {
        const char* name;
        // The first two rows aim at the strip and the last at the toolbar itself, at y = 1, just
        // above the strip that begins at y = 2.
        QWidget* receiver;
        QPoint at;
        Qt::MouseButton button;
    } cases[] = {
        {"strip background", &strip, {strip.width() - 10, 10}, Qt::LeftButton},
        {"tool button, right button", &strip,
         strip.ItemBounds(strip.Item(QStringLiteral("blurButton"))).center(), Qt::RightButton},
        {"toolbar padding", toolbar, {toolbar->width() / 2, 1}, Qt::LeftButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF at(c.at);
        QMouseEvent press(QEvent::MouseButtonPress, at, c.receiver->mapToGlobal(at), c.button,
                          c.button, Qt::NoModifier);
        QApplication::sendEvent(c.receiver, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, c.receiver->mapToGlobal(at),
                            c.button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c.receiver, &release);
        // Checked after each row without resetting the counters, so the row named in the trace is
        // where a leak first appears.
        EXPECT_EQ(host.presses, 0);
        EXPECT_EQ(host.releases, 0);
    }
}

TEST(DrawToolbar, ColorTableInstallsAFreshRendererThatHidesTheGrip) {
    Fixture f;
    const auto* before = f.Strip().Renderer().get();
    auto table = std::make_shared<const ClipColorTable>();
    f.toolbar->SetColorTable(table);
    // Compares addresses: the toolbar hands back the very table it was given, not a copy.
    EXPECT_EQ(&f.toolbar->ColorTable(), table.get());
    EXPECT_NE(f.Strip().Renderer().get(), before);
    // The grip is visible on a toolbar as first built, so this change comes from the new renderer.
    EXPECT_FALSE(f.Strip().GripVisible());
    // Items are set up again, not grown twice.
    EXPECT_EQ(f.Strip().Item(QStringLiteral("blurButton"))->Margin(), QMargins(4, 1, 4, 2));
}

} // namespace
} // namespace capture
