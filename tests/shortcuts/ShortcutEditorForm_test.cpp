/*
 * Runs the shortcut editor window as a user would see it, over a real manager with fake hotkeys,
 * recorded messages and a settings file of its own. Changes are made through the view model, the
 * widgets or the items, and the tests then read the tree model, the painted pixels, the clipboard
 * or the saved bytes. The window lives on the event loop, so a test flushes events before it looks
 * at the result. Theme, application font, user id and file size limit belong to the whole process;
 * a test that changes one puts it back for those that follow.
 */
#include "Fakes.h"

#include "platform/forms/KeysText.h"
#include "platform/forms/MenuEntry.h"
#include "platform/forms/NaviBar.h"
#include "platform/forms/NaviBarSplitter.h"
#include "platform/forms/Ribbon.h"
#include "platform/forms/RibbonButton.h"
#include "platform/forms/RibbonStatusStrip.h"
#include "platform/forms/RibbonTab.h"
#include "platform/forms/RibbonTextBox.h"
#include "platform/forms/RibbonThemeManager.h"
#include "platform/mvvm/CommandManager.h"
#include "platform/mvvm/DelegateCommand.h"
#include "shortcuts/NaviBarStyleAdapter.h"
#include "shortcuts/Resources.h"
#include "shortcuts/ShortcutEditorForm.h"
#include "shortcuts/ShortcutTreeModel.h"
#include "shortcuts/TreeViewTheme.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PixelCount.h"
#include "tests/support/Wait.h"
#include "tests/support/WidgetInput.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <csignal>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace shortcuts;
using namespace shortcuts::test;
using platform::forms::Keys;
namespace keys = platform::forms::keys;
using Model = ShortcutTreeModel;

namespace {

// The fixture makes the fake hotkey system turn down Ctrl+R; Ctrl+N is accepted.
constexpr Keys Refused = keys::Control | 'R', Normal = keys::Control | 'N';
// The user a root test acts as where permissions must count (nobody).
constexpr uid_t Unprivileged = 65534;

// A null icon gives a null image, which equals QImage() and so stands for "no icon" in the tables.
// Others are brought to one size and one pixel format, so that comparing two images compares their
// pixels.
QImage ImageOf(const QVariant& decoration) {
    const QIcon icon = decoration.value<QIcon>();
    return icon.isNull() ? QImage() : icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The image as the tree hands it out: through an icon's pixmap.
QImage Argb(const QImage& image) {
    // The expected image takes the same path as the one from the model; any change the pixmap
    // conversion makes then happens to both sides.
    return ImageOf(QIcon(QPixmap::fromImage(image)));
}

void Flush() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// An editor over a manager with one category, Tools: a refused hotkey, a normal one, one without.
struct FormFixture : ManagerFixture {
    // Declared before the form, so the form is destroyed first; it works on this manager through a
    // plain pointer.
    std::unique_ptr<ShortcutManager> manager;
    ShortcutItem* refused = nullptr;
    ShortcutItem* normal = nullptr;
    ShortcutItem* none = nullptr;
    std::unique_ptr<ShortcutEditorForm> form;

    FormFixture() {
        // Must come before Register, which tries the hotkey at once; otherwise the item would
        // start out as accepted.
        hotKeys.refused.insert(Refused);
        manager = Make();
        refused = manager->Register(
            "refused", Refused, [] {}, "Held elsewhere", "Taken by another program", {}, "Tools", true);
        normal = manager->Register(
            "normal", Normal, [] {}, "Normal", "Works", {}, "Tools", true);
        none = manager->Register(
            "none", std::nullopt, [] {}, "No key", "Nothing", {}, "Tools", true);
        form = std::make_unique<ShortcutEditorForm>(manager.get());
        form->show();
        Flush();
    }
    Model* model() const { return form->ShortcutModel(); }
    QModelIndex Tools() const { return model()->index(0, 0); }
    // IndexOf is asked after the category's rows have been read, so that the item has a row to be
    // found. The index is a plain one: fetch it again once rows have been added or replaced.
    QModelIndex Cell(ShortcutItem* item, int column) const {
        model()->rowCount(Tools()); // read the category's rows
        return model()->IndexOf(item, column);
    }
};

} // namespace

TEST(ShortcutEditorForm, TreeShowsStatusIconsAndRedTextOfRefusedHotkeys) {
    FormFixture f;
    ASSERT_EQ(f.model()->rowCount(), 1); // the root's one category
    EXPECT_EQ(f.model()->data(f.Tools()).toString(), "Tools");
    // A category row carries text in the name column alone; the other two columns must give
    // neither text nor icon.
    for (int column : {Model::ShortcutColumn, Model::DescriptionColumn}) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(f.model()->data(f.Tools().siblingAtColumn(column)).isValid());
        EXPECT_FALSE(f.model()->data(f.Tools().siblingAtColumn(column), Qt::DecorationRole).isValid());
    }
    EXPECT_FALSE(f.model()->flags(f.Tools()) & Qt::ItemIsUserCheckable);

    struct Case {
        const char* name;
        std::function<void(FormFixture&)> arrange;
        // A pointer to a member, because the table is built before the fixture of the case exists.
        // It is applied to that case's own fixture below.
        ShortcutItem* FormFixture::*item;
        QImage icon; // null: none
        bool red;
        Qt::CheckState check;
    };
    const QImage grey = Argb(Model::DisabledStatusImage());
    // Being disabled outranks being refused: the same item changes from cross and red text to grey
    // tick and normal text when it is switched off. An item without a shortcut is checked but has
    // no icon, as there is nothing to register.
    const Case cases[] = {
        {"refused: the cross and red text", [](FormFixture&) {}, &FormFixture::refused,
         Argb(Resources::Cross16()), true, Qt::Checked},
        {"refused, then disabled: the grey tick, normal text",
         [](FormFixture& f) { f.refused->SetEnabled(false); }, &FormFixture::refused, grey, false,
         Qt::Unchecked},
        {"registered: the plain tick", [](FormFixture&) {}, &FormFixture::normal, Argb(Resources::Tick16()),
         false, Qt::Checked},
        {"no shortcut: no icon", [](FormFixture&) {}, &FormFixture::none, QImage(), false, Qt::Checked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the outer fixture, so each case starts from an untouched editor and manager.
        FormFixture f;
        c.arrange(f);
        ShortcutItem* item = f.*c.item;
        const QModelIndex shortcut = f.Cell(item, Model::ShortcutColumn);
        ASSERT_TRUE(shortcut.isValid());
        EXPECT_EQ(f.model()->data(shortcut).toString(), item->ShortcutString());
        EXPECT_EQ(ImageOf(f.model()->data(shortcut, Qt::DecorationRole)), c.icon);
        // An invalid variant means the tree's normal text colour, so only a valid red counts as
        // red.
        const QVariant colour = f.model()->data(shortcut, Qt::ForegroundRole);
        EXPECT_EQ(colour.isValid() && colour.value<QColor>() == QColor(Qt::red), c.red);
        EXPECT_EQ(f.model()->data(f.Cell(item, Model::NameColumn), Qt::CheckStateRole).toInt(), c.check);
        EXPECT_EQ(f.model()->data(f.Cell(item, Model::DescriptionColumn)).toString(), item->Description);
    }
    // If the grey and the plain tick looked alike, the cases above could not tell a disabled item
    // from a registered one.
    EXPECT_NE(grey, Argb(Resources::Tick16()));
}

// One click on the row's check box, as the user gives it, switches the item and its hotkey.
TEST(ShortcutEditorForm, CheckBoxSetsTheItemsEnabledState) {
    FormFixture f;
    QTreeView* tree = f.form->ShortcutTree();
    tree->expandAll();
    Flush();
    const QModelIndex name = f.Cell(f.normal, Model::NameColumn);
    const QRect cell = tree->visualRect(name);
    ASSERT_FALSE(cell.isEmpty());
    // The box sits at the cell's left; a click beside it does not switch the item.
    int clickedAt = -1;
    // Where the box sits depends on the widget style, so the click moves right pixel by pixel
    // until the item goes off. The loop ends at the first hit, as a further click on the box would
    // switch the item on again.
    for (int x = cell.left(); x < cell.left() + 60 && clickedAt < 0; ++x) {
        testing_support::LeftClick(tree->viewport(), QPoint(x, cell.center().y()));
        if (!f.normal->Enabled())
            clickedAt = x;
    }
    ASSERT_GE(clickedAt, 0) << "no click on the row switched the item off";
    EXPECT_FALSE(f.hotKeys.held.count("normal"));
    // Switching the item off leaves a record of the change. Switching it on again brings it back
    // to its registered state, and the record is gone.
    ASSERT_NE(f.manager->FindRecord("normal"), nullptr);
    EXPECT_FALSE(f.manager->FindRecord("normal")->Enabled);
    EXPECT_EQ(f.model()->data(name, Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // The pixel that worked the first time, so this click is known to hit the box.
    testing_support::LeftClick(tree->viewport(), QPoint(clickedAt, cell.center().y()));
    EXPECT_TRUE(f.normal->Enabled());
    EXPECT_EQ(f.hotKeys.held.count("normal"), 1u);
    EXPECT_EQ(f.manager->FindRecord("normal"), nullptr);
}

TEST(ShortcutEditorForm, CopyEntriesFollowTheHeadersAndCopyTheirColumn) {
    FormFixture f;
    // Columns 0, 2, 1: the copy entries put the description before the shortcut, while the tree
    // shows the shortcut second.
    const QStringList headers{f.model()->headerData(0, Qt::Horizontal).toString(),
                              f.model()->headerData(2, Qt::Horizontal).toString(),
                              f.model()->headerData(1, Qt::Horizontal).toString()};
    QStringList ribbon;
    for (platform::forms::RibbonButton* b : f.form->CopyButton()->DropDownButtons())
        ribbon << b->text();
    ASSERT_EQ(ribbon.size(), 4);
    EXPECT_EQ(ribbon.mid(1), headers); // title, description, shortcut, after the fixed entry
    const QList<QAction*> menu = f.form->CopyMenu()->actions();
    ASSERT_EQ(menu.size(), 5);
    // The menu has one entry more than the ribbon, a separator after the fixed entry, so its
    // column entries start at 2 and the ribbon's at 1.
    EXPECT_TRUE(menu[1]->isSeparator());
    EXPECT_EQ((QStringList{menu[2]->text(), menu[3]->text(), menu[4]->text()}), headers);

    // A second show adds nothing.
    f.form->hide();
    f.form->show();
    Flush();
    EXPECT_EQ(f.form->CopyMenu()->actions().size(), 5);

    f.form->ShortcutTree()->expandAll();
    // Copying a column works on the chosen row, so one is made current before an entry is
    // triggered.
    f.form->ShortcutTree()->setCurrentIndex(f.Cell(f.normal, 0));
    Flush();
    menu[4]->trigger(); // the shortcut column
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Ctrl+N");
    f.form->CopyButton()->DropDownButtons()[1]->click(); // the title column
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Normal");
}

TEST(ShortcutEditorForm, ContextMenuEntriesInOrder) {
    FormFixture f;
    QStringList names;
    // Object names are compared rather than captions, so the test holds for the order whatever the
    // texts say.
    for (QAction* a : f.form->ShortcutContextMenu()->actions())
        names << a->objectName();
    EXPECT_EQ(names, (QStringList{"playMenuItem", "playMenuSeparator", "addFilesMenuItem", "editMenuItem",
                                  "copyMenuItem", "copyMenuSeparator", "removeMenuItem", "refreshMenuItem",
                                  "checkMenuSeparator", "checkAllMenuItem", "uncheckAllMenuItem",
                                  "invertCheckMenuItem", "unboundMenuItem"}));
}

TEST(ShortcutEditorForm, SearchFiltersOnEachKeystrokeAndClearShowsTheListingAgain) {
    FormFixture f;
    platform::forms::RibbonTextBox* box = f.form->SearchBox();
    EXPECT_FALSE(f.form->ClearSearchButton()->isEnabled());
    // A row chosen in the tree is the view model's selection until the rows are replaced.
    f.form->ShortcutTree()->expandAll();
    // Gives the view model a selection that the search will hide: "wor" is found in the
    // description "Works" of the normal item and in no text of the refused one.
    f.form->ShortcutTree()->setCurrentIndex(f.Cell(f.refused, 0));
    ASSERT_TRUE(f.form->ViewModel()->CommandEdit()->CanExecute());
    EXPECT_EQ(f.form->ViewModel()->SelectedItem(), std::optional<CategoryNode>(f.refused));
    box->StartEdit();
    // Inserting into the inner line edit reports a text change as typing does; editing is not
    // ended, so the filter has to react while the text is being entered.
    box->Edit()->insert("wor");
    Flush();
    EXPECT_TRUE(f.form->ClearSearchButton()->isEnabled());
    EXPECT_FALSE(f.form->ViewModel()->CommandEdit()->CanExecute()) << "a hidden row stayed selected";
    EXPECT_EQ(f.form->ViewModel()->SelectedItem(), std::nullopt);
    ASSERT_EQ(f.model()->rowCount(), 1);
    // Matches are listed flat: the first top-level row is the item itself and not its category.
    EXPECT_EQ(f.model()->RowAt(f.model()->index(0, 0)), std::optional<CategoryNode>(f.normal));

    f.form->ClearSearchButton()->click();
    Flush();
    EXPECT_FALSE(f.form->ClearSearchButton()->isEnabled());
    EXPECT_TRUE(box->TextBoxText().isEmpty());
    // With the search cleared the first row is the category again.
    EXPECT_EQ(f.model()->RowAt(f.model()->index(0, 0)),
              std::optional<CategoryNode>(f.manager->Categories().Children[0].get()));
}

TEST(ShortcutEditorForm, CategoriesAddedLaterAppearInBothTrees) {
    FormFixture f;
    // The first show selects the root, in the category tree too.
    QTreeView* categoryTree = f.form->CategoryTree();
    EXPECT_EQ(categoryTree->currentIndex(), categoryTree->model()->index(0, 0));
    EXPECT_TRUE(categoryTree->isExpanded(categoryTree->currentIndex()));
    f.form->ShortcutTree()->expandAll();
    // Its category is new, so it shows in the category tree at once but joins the shortcut listing
    // with the next Scan. The second item goes into a category already listed and needs no Scan.
    ShortcutItem* late = f.manager->Register(
        "late", std::nullopt, [] {}, "Late", {}, {}, "Later", true);
    ShortcutItem* more = f.manager->Register(
        "more", std::nullopt, [] {}, "More", {}, {}, "Tools", true);
    Flush();
    // The listing is taken when the category is chosen; an expanded row follows its category.
    EXPECT_TRUE(f.model()->IndexOf(more).isValid());
    // The three items of the fixture and the one just added.
    EXPECT_EQ(f.model()->rowCount(f.Tools()), 4);
    QAbstractItemModel* categories = f.form->CategoryTree()->model();
    const QModelIndex root = categories->index(0, 0);
    EXPECT_EQ(categories->rowCount(root), 2);
    EXPECT_EQ(categories->data(categories->index(1, 0, root)).toString(), "Later");
    f.form->ViewModel()->Scan();
    EXPECT_EQ(f.model()->rowCount(), 2);
    f.form->ShortcutTree()->expandAll();
    EXPECT_TRUE(f.model()->IndexOf(late).isValid());
}

TEST(ShortcutEditorForm, DoubleClickOnACategoryOpensNoDialog) {
    FormFixture f;
    f.form->ShortcutTree()->setCurrentIndex(f.Tools());
    int opened = 0;
    // Set up before the double click, because a modal dialog would hold up the test inside the
    // emit. The callback closes it, so a failure is counted instead of hanging the run.
    testing_support::WhenModalShown(
        [&](QWidget* w) {
            // The editor's own window is not an opened dialog and must stay open.
            if (w != f.form.get()) {
                ++opened;
                w->close();
            }
        },
        20);
    emit f.form->ShortcutTree()->doubleClicked(f.Tools());
    // Gives a dialog that is opened by a later event the chance to appear before the count is
    // read.
    for (int i = 0; i < 30; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(opened, 0);
}

TEST(ShortcutEditorForm, SchemeElevenGivesTheAlternatePainterAndBarStyleEight) {
    FormFixture f;
    // The style is shared by the whole program; it is remembered here and put back at the end for
    // the tests that follow.
    const auto before = platform::forms::RibbonThemeManager::CurrentStyle();
    platform::forms::RibbonThemeManager::SetCurrentStyle(platform::forms::RibbonStyle(11));
    EXPECT_EQ(TreeViewTheme::CurrentPainter(), TreePainter::Alternate);
    EXPECT_TRUE(f.form->ShortcutTree()->alternatingRowColors());
    EXPECT_EQ(f.form->NavigationBar()->LayoutStyle(), platform::forms::NaviLayoutStyle(8));
    // Going back to scheme 0 shows that both the painter and the bar follow each change, and not
    // just the first one.
    platform::forms::RibbonThemeManager::SetCurrentStyle(platform::forms::RibbonStyle(0));
    EXPECT_EQ(TreeViewTheme::CurrentPainter(), TreePainter::Table);
    EXPECT_EQ(f.form->NavigationBar()->LayoutStyle(), platform::forms::NaviLayoutStyle(4));
    platform::forms::RibbonThemeManager::SetCurrentStyle(before);
}

// Every scheme's tree painter and bar look; a value without a painter of its own keeps the one
// in force, whichever it is.
TEST(ShortcutEditorForm, EachSchemeGivesItsTreePainterAndBarStyle) {
    using platform::forms::NaviLayoutStyle;
    using platform::forms::RibbonStyle;
    constexpr TreePainter T = TreePainter::Table, V = TreePainter::TableVariant, A = TreePainter::Alternate;
    struct Case {
        int style;
        // Empty for a style that has no painter of its own; what is expected then depends on the
        // painter that was in force before.
        std::optional<TreePainter> painter; // none: unchanged
        int bar;
    };
    const Case cases[] = {
        {0, T, 4},  {1, V, 6},  {2, T, 7},  {3, T, 7},  {4, T, 7},  {5, V, 9},
        {6, V, 9},  {7, V, 9},  {8, T, 7},  {9, T, 7},  {10, T, 7}, {11, A, 8},
        {12, A, 8}, {13, A, 8}, {14, std::nullopt, 7}, {-1, std::nullopt, 7},
    };
    // A scheme that gives each painter.
    const std::pair<int, TreePainter> earlier[] = {{0, T}, {1, V}, {11, A}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        // Each style is applied after each of the three painters, which is what proves
        // "unchanged": style 14 must leave Table after 0, TableVariant after 1 and Alternate after
        // 11. For a style with its own painter value_or ignores the earlier one.
        for (const auto& [style, painter] : earlier) {
            TreeViewTheme::ApplyStyle(RibbonStyle(style));
            ASSERT_EQ(TreeViewTheme::CurrentPainter(), painter);
            TreeViewTheme::ApplyStyle(RibbonStyle(c.style));
            EXPECT_EQ(TreeViewTheme::CurrentPainter(), c.painter.value_or(painter));
        }
        EXPECT_EQ(NaviBarStyleAdapter::GetLayoutStyle(RibbonStyle(c.style)), NaviLayoutStyle(c.bar));
    }
    // The loop changed the painter without changing the theme, so the painter that belongs to the
    // theme in force is put back.
    TreeViewTheme::ApplyCurrentStyle();
}

namespace {

// Records how the tree paints its items: for each column the elide modes of its texts, and for
// each cell the text it was last painted with.
class ItemPaintLog : public QProxyStyle {
public:
    // What one cell looked like when last painted. The icon is kept as an image, so it can be
    // compared with the expected one by pixels.
    struct Cell {
        QColor colour;
        QImage icon;
        Qt::CheckState check = Qt::Unchecked;
        QRect rect;
        bool whole = true; // the text fits its cell
    };
    // Qt calls this for each part it draws; item cells are noted and everything goes on to the
    // base style, so the picture on screen stays the usual one. The method is const in Qt, which
    // is why the maps are mutable.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ItemViewItem)
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
                // Cells without text are left out, since shortening means nothing for them.
                if (!item->text.isEmpty())
                    modes[item->index.column()].insert(item->textElideMode);
                texts[item->index] = item->text;
                // The space Qt's common style leaves on either side of an item's text; without
                // taking it off, a text that is cut by a few pixels would pass as whole.
                const int margin = pixelMetric(PM_FocusFrameHMargin, option, widget) + 1;
                const QRect text =
                    subElementRect(SE_ItemViewItemText, item, widget).adjusted(margin, 0, -margin, 0);
                cells[item->index] = {item->palette.color(QPalette::Text), ImageOf(QVariant(item->icon)),
                                      item->checkState, item->rect,
                                      item->fontMetrics.horizontalAdvance(item->text) <= text.width()};
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    // Sets, so a column that paints even one text with another mode shows a second value.
    mutable std::map<int, std::set<Qt::TextElideMode>> modes;
    // Persistent indexes follow their rows when others are inserted or removed, so an entry can
    // still be looked up by the cell it was painted for.
    mutable std::map<QPersistentModelIndex, QString> texts;
    mutable std::map<QPersistentModelIndex, Cell> cells;
};

// The editor with its shortcut tree open and painting through the log, which outlives it.
struct LoggedTree {
    ItemPaintLog log;
    FormFixture f;
    QTreeView* tree = f.form->ShortcutTree();
    LoggedTree() {
        // setStyle does not take ownership, so the style has to stay alive as long as the tree
        // uses it. The order of the members above sees to that.
        tree->setStyle(&log);
        tree->expandAll();
    }
};

} // namespace

TEST(ShortcutEditorForm, OnlyTheShortcutColumnShortensItsTextInTheMiddle) {
    LoggedTree t;
    // Binds names to the members of t, not to copies, so the log read here is the one the tree
    // writes to.
    auto& [log, f, tree] = t;
    Flush();
    // grab paints the whole viewport at once, whether or not the window system has asked for a
    // repaint.
    tree->viewport()->grab();
    using Modes = std::set<Qt::TextElideMode>;
    EXPECT_EQ(log.modes[Model::ShortcutColumn], Modes{Qt::ElideMiddle});
    EXPECT_EQ(log.modes[Model::NameColumn], Modes{Qt::ElideRight});
    EXPECT_EQ(log.modes[Model::DescriptionColumn], Modes{Qt::ElideRight});
}

TEST(ShortcutEditorForm, ExpandAllAndCollapseAllReachEveryLevelOfTheTree) {
    FormFixture f;
    // The list is a path: the item goes into Sub, which is created inside Tools. It gives the tree
    // a second level to open.
    f.manager->Register(
        "deep", std::nullopt, [] {}, "Deep", {}, {}, QStringList{"Tools", "Sub"}, true);
    Flush();
    QTreeView* tree = f.form->ShortcutTree();
    ASSERT_EQ(f.model()->rowCount(f.Tools()), 4); // Sub, then the three items
    const QModelIndex sub = f.model()->index(0, 0, f.Tools());
    ASSERT_EQ(f.model()->data(sub).toString(), "Sub");
    // Must start collapsed, or the first step would pass without the command doing anything.
    ASSERT_FALSE(tree->isExpanded(f.Tools()));
    struct Step {
        const char* name;
        ShortcutEditorViewModel::Command* command;
        bool expanded;
    };
    const Step steps[] = {
        {"expand all", f.form->ViewModel()->CommandExpandAll(), true},
        {"collapse all", f.form->ViewModel()->CommandCollapseAll(), false},
    };
    // The order matters: collapse is checked on the tree that expand has just opened, and the
    // inner category is asked each time so that a command reaching only the top level fails.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(s.command->CanExecute());
        s.command->Execute();
        EXPECT_EQ(tree->isExpanded(f.Tools()), s.expanded);
        EXPECT_EQ(tree->isExpanded(sub), s.expanded);
    }
}

// The commands change the item, not the tree; the editor must repaint the row itself.
TEST(ShortcutEditorForm, ClearAndResetRepaintTheShortcutText) {
    LoggedTree t;
    auto& [log, f, tree] = t;
    const QModelIndex cell = f.Cell(f.normal, Model::ShortcutColumn);
    // The commands act on the selected item, so its row is chosen through the tree first.
    tree->setCurrentIndex(cell.siblingAtColumn(0));
    Flush();
    ASSERT_EQ(log.texts[cell], "Ctrl+N");
    struct Step {
        const char* name;
        ShortcutEditorViewModel::Command* command;
        // A null string equals an empty one in QString's comparison, so this stands for a cell
        // painted without text.
        QString painted;
    };
    const Step steps[] = {
        {"clear", f.form->ViewModel()->CommandClear(), QString()},
        {"reset", f.form->ViewModel()->CommandReset(), "Ctrl+N"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // An entry found after the command can then only come from a new painting.
        log.texts.clear();
        s.command->Execute();
        Flush();
        // Has to come before the lookup: operator[] would add an empty text for a missing cell,
        // and the clear step would pass with no painting at all.
        ASSERT_TRUE(log.texts.count(cell)) << "the row was not painted again";
        EXPECT_EQ(log.texts[cell], s.painted);
    }
}

// However an item changes (a new shortcut, its enabled state, the system refusing its hotkey
// again), its row is painted anew at once, whoever made the change.
TEST(ShortcutEditorForm, AnyChangeOfAnItemIsPaintedAtOnce) {
    constexpr Keys AltZ = keys::Alt | 'Z';
    const QColor red(Qt::red);
    struct Case {
        const char* name;
        std::function<void(FormFixture&)> change;
        QString text;
        bool red;
        QImage icon;
        // The check box is in another column than the text, so the name cell is looked up
        // separately below; the whole row must be painted, not just the shortcut cell.
        Qt::CheckState check;
    };
    const Case cases[] = {
        {"a new shortcut", [](FormFixture& f) { f.normal->SetShortcut(AltZ); },
         platform::forms::KeysText::ToDisplayString(AltZ), false, Argb(Resources::Tick16()), Qt::Checked},
        {"a refused combination", [](FormFixture& f) { f.normal->SetShortcut(Refused); },
         platform::forms::KeysText::ToDisplayString(Refused), true, Argb(Resources::Cross16()), Qt::Checked},
        {"disabled", [](FormFixture& f) { f.normal->SetEnabled(false); },
         platform::forms::KeysText::ToDisplayString(Normal), false, Argb(Model::DisabledStatusImage()),
         Qt::Unchecked},
        {"refused when registered again",
         [](FormFixture& f) {
             // The combination was accepted when the item was registered. Refusing it now has no
             // effect until the hotkey is let go and taken again, which the suspend and resume
             // bring about.
             f.hotKeys.refused.insert(Normal);
             f.normal->SuspendHotKey();
             f.normal->ResumeHotKey();
         },
         platform::forms::KeysText::ToDisplayString(Normal), true, Argb(Resources::Cross16()), Qt::Checked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggedTree t;
        auto& [log, f, tree] = t;
        const QModelIndex shortcut = f.Cell(f.normal, Model::ShortcutColumn);
        const QModelIndex name = shortcut.siblingAtColumn(Model::NameColumn);
        Flush();
        // Makes sure the cell was painted before the change; otherwise its first painting could be
        // taken for the repaint.
        ASSERT_TRUE(log.cells.count(shortcut));
        log.texts.clear();
        log.cells.clear();
        c.change(f);
        Flush();
        ASSERT_TRUE(log.cells.count(shortcut)) << "the row was not painted again";
        EXPECT_EQ(log.texts[shortcut], c.text);
        EXPECT_EQ(log.cells[shortcut].colour == red, c.red);
        EXPECT_EQ(log.cells[shortcut].icon, c.icon);
        ASSERT_TRUE(log.cells.count(name));
        EXPECT_EQ(log.cells[name].check, c.check);
    }
}

// A shown editor destroyed by itself or with its manager: the focus leaving its search box
// reaches no handler of the half-destroyed form (which would cancel the end of editing).
TEST(ShortcutEditorForm, NoHandlerOfTheFormRunsWhileItIsDestroyed) {
    struct Case {
        const char* name;
        bool byManager;
    };
    for (const Case& c : {Case{"the form destroyed", false}, Case{"its manager destroyed", true}}) {
        SCOPED_TRACE(c.name);
        FormFixture f;
        ShortcutEditorForm* form = f.form.get();
        if (c.byManager) {
            // The fixture's form uses the old manager, so it goes before the manager is replaced.
            // From here on the fixture's item pointers belong to a manager that is gone and must
            // not be used.
            f.form.reset();
            f.manager = f.Make(true);
            f.manager->ShowEditor(false);
            form = f.manager->Editor();
            ASSERT_NE(form, nullptr);
        }
        form->activateWindow();
        Flush();
        platform::forms::RibbonTextBox* box = form->SearchBox();
        // The case depends on this: only a box that has the focus can lose it while the form is
        // being destroyed.
        ASSERT_TRUE(box->Edit()->hasFocus());
        bool destroying = false;
        bool closed = false; // a closed form is whole while it hides; its handlers may run
        // No context object is needed, as the connection ends with the form, which is gone before
        // the flag goes out of scope.
        QObject::connect(form, &platform::forms::Form::Closed, [&] { closed = true; });
        int answeredWhileDestroyed = 0;
        // Runs after the form's own handler, and sees what it answered.
        QObject::connect(box, &platform::forms::RibbonTextBox::EditEnding, box, [&](bool* cancel) {
            // Counts an answer given during destruction by a form that was not closed first. A
            // form that closes is still whole, and its answer is allowed.
            if (destroying && !closed && cancel && *cancel)
                ++answeredWhileDestroyed;
        });
        // With no file beforehand, one that exists afterwards was written during the destruction.
        ASSERT_FALSE(QFile::exists(f.Path()));
        destroying = true;
        if (c.byManager)
            f.manager.reset();
        else
            f.form.reset();
        destroying = false;
        EXPECT_EQ(answeredWhileDestroyed, 0);
        // The manager closes its editor as the user would, which saves the changes.
        EXPECT_EQ(QFile::exists(f.Path()), c.byManager);
    }
}

// Both trees: padding in every row, horizontal grid lines in the dark control colour, several
// rows selectable; the shortcut tree gives a category without an image the default one and says
// so when it has no rows; the navigation bar keeps its own back colour under any scheme.
TEST(ShortcutEditorForm, TreesAndBarLookAsDesigned) {
    LoggedTree t;
    auto& [log, f, tree] = t;
    const auto before = platform::forms::RibbonThemeManager::CurrentStyle();
    platform::forms::RibbonThemeManager::SetCurrentStyle(platform::forms::RibbonStyle(11));
    Flush();
    const QColor barColour(197, 214, 233);
    platform::forms::NaviBar* bar = f.form->NavigationBar();
    const QImage barShot = bar->grab().toImage();
    // Three pixels above the bottom edge in the middle of the bar, where its own back colour is
    // seen and not the scheme's.
    EXPECT_EQ(barShot.pixel(bar->width() / 2, bar->height() - 3), barColour.rgb()); // below the band
    auto* splitter = f.form->findChild<platform::forms::NaviBarSplitter*>();
    ASSERT_NE(splitter, nullptr);
    EXPECT_EQ(splitter->BackColor(), barColour);
    platform::forms::RibbonThemeManager::SetCurrentStyle(before);

    // The casts give both trees one type, which the braced list needs.
    for (QTreeView* view : {static_cast<QTreeView*>(tree), static_cast<QTreeView*>(f.form->CategoryTree())}) {
        SCOPED_TRACE(view->objectName().toStdString());
        EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
        view->expandAll();
        Flush();
        const QModelIndex first = view->model()->index(0, 0);
        const QRect row = view->visualRect(first);
        const QImage shot = view->viewport()->grab().toImage();
        const QRgb dark = view->palette().color(QPalette::Dark).rgb();
        // Right of every text, where only the line is drawn.
        const int x = view->viewport()->width() - 4;
        // The grid line is the last pixel line of the row. Four pixels higher must not be dark, or
        // a row filled with that colour would pass as well.
        EXPECT_EQ(shot.pixel(x, row.bottom()), dark);
        EXPECT_NE(shot.pixel(x, row.bottom() - 4), dark);
    }

    log.cells.clear();
    tree->viewport()->grab();
    const QModelIndex name = f.Cell(f.normal, Model::NameColumn);
    ASSERT_TRUE(log.cells.count(name));
    // The item is drawn with 1 pixel free at the left and 5 at the right: a cell reaching from 0
    // to 199 is painted from 1 to 194.
    EXPECT_EQ(log.cells[name].rect, tree->visualRect(name).adjusted(1, 0, -5, 0));

    EXPECT_EQ(ImageOf(f.model()->data(f.Tools(), Qt::DecorationRole)), Argb(Resources::StartupManager16()));

    const QRgb base = tree->palette().color(QPalette::Base).rgb();
    // A 200 by 60 area around the viewport's centre, where the text for an empty list is expected.
    const QRect centre = QRect(0, 0, 200, 60).translated(tree->viewport()->rect().center() - QPoint(100, 30));
    f.form->SearchBox()->StartEdit();
    f.form->SearchBox()->Edit()->insert("no such command");
    Flush();
    ASSERT_EQ(f.model()->rowCount(), 0);
    const QImage empty = tree->viewport()->grab(centre).toImage();
    // If every pixel had the background colour, nothing was drawn. The wording of the text is not
    // checked.
    EXPECT_LT(testing_support::PixelsOf(empty, base), empty.width() * empty.height()) << "no empty text";
}

// At the window's size the command and shortcut columns show their texts whole and every ribbon
// caption sits on one line within its button, also with the larger fonts of a higher font DPI.
TEST(ShortcutEditorForm, AtItsSizeTextsAndCaptionsShowWhole) {
    const QFont normal = QApplication::font();
    for (const double scale : {1.0, 1.5}) {
        SCOPED_TRACE(scale);
        // A higher font DPI makes every font of the program larger from the start.
        QFont font = normal;
        font.setPointSizeF(normal.pointSizeF() * scale);
        QApplication::setFont(font);
        // Restores the font when the pass ends, also when an ASSERT leaves the test early. The
        // pointer owns nothing; its deleter is used only for that call.
        const std::unique_ptr<const QFont, void (*)(const QFont*)> restore(
            &normal, [](const QFont* f) { QApplication::setFont(*f); });
        LoggedTree t;
        auto& [log, f, tree] = t;
        f.manager->Register(
            "full", keys::Control | keys::PrintScreen, [] {}, "Capture full screen", "Capture the whole desktop",
            {}, "Tools", true);
        f.manager->Register(
            "wizard", keys::Control | keys::F12, [] {}, "Show start-up window", "Show the start-up window", {},
            "Program", true);
        // The longest shortcut text, with all three modifiers, to test the width of the shortcut
        // column.
        f.manager->Register(
            "delay", keys::Control | keys::Shift | keys::Alt | keys::F12, [] {}, "5 seconds", {}, {},
            "Delayed capture", true);
        f.form->ViewModel()->Scan(); // the new categories join the listing
        f.form->resize(800, 600);
        tree->expandAll();
        Flush();
        log.cells.clear();
        tree->viewport()->grab();
        int checked = 0;
        for (const auto& [index, cell] : log.cells) {
            // Descriptions may be shortened, and an empty text always fits, so neither says
            // anything about the width.
            if (index.column() == Model::DescriptionColumn || index.data().toString().isEmpty())
                continue;
            ++checked;
            EXPECT_TRUE(cell.whole) << index.data().toString().toStdString();
        }
        // Six names, five shortcuts and three category names make 14 texts. The lower bound keeps
        // the loop from passing because too few cells were painted.
        EXPECT_GE(checked, 12);

        platform::forms::Ribbon* ribbon = f.form->Ribbon();
        int buttons = 0;
        for (platform::forms::RibbonTab* tab : ribbon->Tabs()) {
            // Buttons are laid out and visible on the active tab, so the tabs are opened one after
            // the other.
            ribbon->SetActiveTab(tab);
            Flush();
            for (platform::forms::RibbonButton* button : ribbon->findChildren<platform::forms::RibbonButton*>()) {
                // Only large buttons set their caption below the icon, where it could break into
                // two lines. Buttons of the other tabs are found as children too, but they are not
                // visible.
                if (button->SizeMode() != platform::forms::RibbonElementSizeMode::Large ||
                    !button->isVisibleTo(f.form.get()))
                    continue;
                SCOPED_TRACE(button->text().toStdString());
                ++buttons;
                // One line that equals the whole caption: neither wrapped nor shortened.
                EXPECT_EQ(button->LargeLines(), QStringList{button->text()});
                EXPECT_GE(button->width(), button->sizeHint().width());
                // The button's right edge in window coordinates must lie within the 800 pixels of
                // the window.
                EXPECT_LE(button->mapTo(f.form.get(), QPoint(button->width(), 0)).x(), 800);
            }
        }
        EXPECT_EQ(buttons, 11); // seven on the first tab, four on the second
    }
}

TEST(ShortcutEditorForm, ClosingSavesTheFileEvenWithoutAChange) {
    FormFixture f;
    ASSERT_FALSE(QFile::exists(f.Path()));
    f.form->close();
    Flush();
    QFile file(f.Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte: with no change made, the file holds these eight bytes and nothing
    // for the three registered items.
    EXPECT_EQ(file.readAll(), QByteArray::fromHex("0100000000000000"));
    EXPECT_TRUE(f.messages.errors.isEmpty());
}

// Another window's button and menu entry re-read their command's state and shortcut text when
// the editor closes, though nothing announced the change.
TEST(ShortcutEditorForm, ClosingRefreshesCommandsBoundInOtherWindows) {
    ManagerFixture f;
    std::unique_ptr<ShortcutManager> manager = f.Make();
    bool on = false;
    // The state is read from a variable, and nothing is raised when that variable changes. Button
    // and entry therefore keep their old state until something asks the command again.
    platform::mvvm::DelegateCommand play(
        "CommandPlay", [](const QVariant&) {}, [&on] { return on; }, keys::Control | 'P');
    QPushButton button;
    QAction entry("&Play");
    platform::mvvm::CommandManager elsewhere;
    elsewhere.SetCommand(&button, &play);
    elsewhere.SetCommand(&entry, &play);
    manager->ImportCommands(elsewhere, "Player");
    ShortcutItem* item = manager->FindItem("CommandPlay");
    ASSERT_NE(item, nullptr);
    // Declared after the manager and the bound widgets, so it is destroyed before them.
    ShortcutEditorForm form(manager.get());
    form.show();
    Flush();
    item->SetShortcut(keys::Alt | 'P');
    on = true;
    Flush();
    const QString newText = platform::forms::KeysText::ToDisplayString(keys::Alt | 'P');
    // Both must still be out of date at this point, or the checks after the closing would prove
    // nothing.
    ASSERT_FALSE(button.isEnabled());
    ASSERT_NE(platform::forms::MenuEntry::ShortcutKeyDisplayString(&entry), newText);
    // No flush follows: the refresh has to be done by the time close returns.
    form.close();
    EXPECT_TRUE(button.isEnabled());
    EXPECT_TRUE(entry.isEnabled());
    EXPECT_EQ(platform::forms::MenuEntry::ShortcutKeyDisplayString(&entry), newText);
}

TEST(ShortcutEditorForm, AFailedSaveIsToldAndTheOldFileStays) {
    struct Case {
        const char* name;
        // Makes saving fail; gives back what undoes it.
        std::function<std::function<void()>(const QString& folder)> block;
    };
    const Case cases[] = {
        // Root writes past a folder's permissions, so as root the close runs as an unprivileged
        // user, who may pass through the folders above but not write in this one.
        {"read-only data folder",
         [](const QString& folder) -> std::function<void()> {
             const QByteArray data = QFile::encodeName(folder);
             const QByteArray top = QFile::encodeName(QFileInfo(folder).absolutePath());
             ::chmod(top.constData(), 0711);
             ::chmod(data.constData(), 0555);
             // Only the effective user changes, so the process keeps its right to become root
             // again afterwards.
             const bool dropped = geteuid() == 0;
             const auto restore = [data, top] {
                 ::chmod(data.constData(), 0700);
                 ::chmod(top.constData(), 0700);
             };
             // The permissions were set while still root. If the user cannot be changed they are
             // put back, and the empty function tells the loop to leave the case out.
             if (dropped && seteuid(Unprivileged) != 0) {
                 restore();
                 return {};
             }
             return [restore, dropped] {
                 // Root comes back first, because the folders belong to root and the other user
                 // could not change their permissions.
                 if (dropped) {
                     EXPECT_EQ(seteuid(0), 0);
                 }
                 restore();
             };
         }},
        // Holds for every user, root included: writes past the first bytes fail.
        {"write refused part-way",
         [](const QString&) -> std::function<void()> {
             rlimit old{};
             getrlimit(RLIMIT_FSIZE, &old);
             // Going past the limit raises SIGXFSZ, which ends the process by default. When it is
             // ignored the write fails with an error instead, so it has to be in place before the
             // limit is lowered.
             auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
             rlimit small = old;
             // Only the soft limit is lowered. The hard limit stays, so that any user may raise
             // the soft one again.
             small.rlim_cur = 4;
             setrlimit(RLIMIT_FSIZE, &small);
             return [old, oldHandler] {
                 setrlimit(RLIMIT_FSIZE, &old);
                 std::signal(SIGXFSZ, oldHandler);
             };
         }},
    };
    const QByteArray oldBytes = QByteArray::fromHex("01000000010000000261620000000000");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormFixture f;
        const QString folder = QFileInfo(f.Path()).absolutePath();
        ASSERT_TRUE(QDir().mkpath(folder));
        {
            // The inner block closes the file before the save starts, so the old bytes are on disk
            // by then.
            QFile old(f.Path());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write(oldBytes);
        }
        f.normal->SetShortcut(keys::Alt | 'Z'); // something new to save
        // From here until undo the whole process is restricted, so nothing between may leave the
        // test early.
        const std::function<void()> undo = c.block(folder);
        if (!undo) {
            std::cout << "[ NOTE ] root cannot act as uid " << Unprivileged << " here; case left out\n";
            continue;
        }
        f.form->close();
        // Comes directly after the close, so that reading the file back and reporting run without
        // the restriction.
        undo();
        Flush();
        EXPECT_EQ(f.messages.errors.size(), 1);
        QFile file(f.Path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // All the old bytes, not just a beginning: a save that fails half-way must not have
        // touched the file in place.
        EXPECT_EQ(file.readAll(), oldBytes);
        // The failed save is reported, but it does not keep the window open.
        EXPECT_FALSE(f.form->isVisible());
    }
}

TEST(ShortcutEditorForm, ShowEditorRaisesTheOpenWindowAndTheReportsYesOpensIt) {
    QTemporaryDir dir;
    // The manager gets plain pointers to these two, so they are declared before it and outlive it.
    FakeHotKeys hotKeys;
    testing_support::RecordingMessages messages;
    ShortcutServices s;
    s.hotKeys = &hotKeys;
    s.messages = &messages;
    s.filePath = dir.filePath("shortcuts.dat");
    ShortcutManager manager(s);
    manager.ShowEditor(false);
    ShortcutEditorForm* first = manager.Editor();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    manager.ShowEditor(false);
    EXPECT_EQ(manager.Editor(), first);
    // The first window was not modal. It is closed so that the report below has to open one of its
    // own.
    first->close();
    Flush();

    hotKeys.refused.insert(Refused);
    manager.Register(
        "refused", Refused, [] {}, "Held", {}, {}, "Tools", true);
    messages.answer = true;
    QString seen;
    // Has to be set up before the report, which does not return until the modal editor is closed.
    // The class name recorded here tells that it was the editor that opened and not another
    // dialog.
    testing_support::WhenModalShown([&](QWidget* w) {
        seen = w->metaObject()->className();
        w->close();
    });
    manager.ReportFailedHotKeys();
    EXPECT_EQ(seen, "shortcuts::ShortcutEditorForm");
    EXPECT_EQ(manager.Editor(), nullptr); // a modal editor is released once closed
    EXPECT_TRUE(QFile::exists(s.filePath));
}

// Yes to the failed-hotkey report opens the editor on the refused rows: each one's categories
// expanded, the first of them (in the order of the report) selected.
TEST(ShortcutEditorForm, TheReportsYesOpensTheEditorOnTheRefusedRows) {
    constexpr Keys AlsoRefused = keys::Control | 'Q';
    ManagerFixture f;
    // Both combinations are refused before any item is registered, so the report has two rows to
    // lead to. An accepted item stands beside them and must not be selected.
    f.hotKeys.refused = {Refused, AlsoRefused};
    std::unique_ptr<ShortcutManager> manager = f.Make(true);
    manager->Register("fine", Normal, [] {}, "Fine", {}, {}, "Tools", true);
    ShortcutItem* deep = manager->Register(
        "deep", Refused, [] {}, "Deep", {}, {}, QStringList{"Tools", "Sub"}, true);
    ShortcutItem* other = manager->Register(
        "other", AlsoRefused, [] {}, "Other", {}, {}, "Program", true);
    f.messages.answer = true;
    bool seen = false;
    testing_support::WhenModalShown([&](QWidget* w) {
        // Closed however the checks end, so that the modal run ends.
        const std::unique_ptr<QWidget, void (*)(QWidget*)> closer(w, [](QWidget* v) { v->close(); });
        auto* editor = qobject_cast<ShortcutEditorForm*>(w);
        // A failing ASSERT leaves only this callback; the closer declared above still closes the
        // window.
        ASSERT_NE(editor, nullptr);
        QTreeView* tree = editor->ShortcutTree();
        // The selection may come with events after the window is shown, so the check waits up to a
        // second for a current row.
        seen = testing_support::WaitUntil([&] { return tree->currentIndex().isValid(); }, 1000);
        Model* model = editor->ShortcutModel();
        const QModelIndex first = model->IndexOf(deep);
        const QModelIndex second = model->IndexOf(other);
        ASSERT_TRUE(first.isValid());
        ASSERT_TRUE(second.isValid());
        // Climbs from the item to the top: Sub and Tools for the first, Program for the second.
        // The second is not selected, yet its category must be open.
        for (const QModelIndex& row : {first, second})
            for (QModelIndex above = row.parent(); above.isValid(); above = above.parent())
                EXPECT_TRUE(tree->isExpanded(above)) << model->data(above).toString().toStdString();
        // Being expanded is not enough; the selected row must also be scrolled into view.
        EXPECT_TRUE(tree->viewport()->rect().intersects(tree->visualRect(first)));
        EXPECT_EQ(tree->currentIndex(), first);
        EXPECT_EQ(tree->selectionModel()->selectedRows(), QModelIndexList{first});
        EXPECT_EQ(editor->ViewModel()->SelectedItem(), std::optional<CategoryNode>(deep));
        ASSERT_EQ(editor->ViewModel()->SelectedItems()->size(), 1u);
        EXPECT_EQ(editor->ViewModel()->SelectedItems()->front(), CategoryNode(deep));
        EXPECT_TRUE(editor->ViewModel()->CommandEdit()->CanExecute());
    });
    manager->ReportFailedHotKeys();
    // Still false if no modal window appeared, in which case none of the checks in the callback
    // ran.
    EXPECT_TRUE(seen) << "no row was selected";
}

TEST(ShortcutEditorForm, PartsDockedAtTheirPlaces) {
    FormFixture f;
    f.form->resize(800, 600);
    Flush();
    const auto geometryOf = [&](const char* name) {
        // The panels are found by object name. An unknown name gives an empty rectangle, so the
        // comparison fails without a crash.
        QWidget* w = f.form->findChild<QWidget*>(QLatin1String(name));
        return w ? w->geometry() : QRect();
    };
    // The parts fill the window without gaps: 115 + 463 + 22 = 600 in height and 597 + 3 + 200 =
    // 800 in width.
    EXPECT_EQ(f.form->Ribbon()->geometry(), QRect(0, 0, 800, 115));
    EXPECT_EQ(f.form->StatusStrip()->geometry(), QRect(0, 578, 800, 22));
    EXPECT_EQ(geometryOf("navigationBar"), QRect(600, 115, 200, 463));
    EXPECT_EQ(geometryOf("navigationBorder"), QRect(597, 115, 3, 463));
    EXPECT_EQ(geometryOf("contentPanel"), QRect(0, 115, 597, 463));
    EXPECT_EQ(f.form->ShortcutTree()->header()->sectionSize(Model::NameColumn), 200);
    EXPECT_EQ(f.form->ShortcutTree()->header()->sectionSize(Model::ShortcutColumn), 150);
    EXPECT_EQ(f.form->ShortcutTree()->header()->sectionSize(Model::DescriptionColumn), 240);
}

TEST(ShortcutEditorForm, DraggingTheSplitterWidensTheBarDownToItsMinimum) {
    FormFixture f;
    f.form->resize(800, 600);
    Flush();
    auto* splitter = f.form->findChild<platform::forms::NaviBarSplitter*>();
    ASSERT_NE(splitter, nullptr);
    const auto drag = [&](int dx) {
        // Read anew for every drag, as the splitter has moved with the bar since the last one.
        const QPoint from = splitter->rect().center();
        const QPointF global = splitter->mapToGlobal(from);
        QMouseEvent press(QEvent::MouseButtonPress, from, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(splitter, &press);
        // A move names no button as its cause but carries the left one as held, which is how Qt
        // reports a drag. The global position is shifted as well, since the splitter itself moves
        // under the pointer.
        QMouseEvent move(QEvent::MouseMove, from + QPoint(dx, 0), global + QPointF(dx, 0), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(splitter, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, from + QPoint(dx, 0), global + QPointF(dx, 0),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(splitter, &release);
        Flush();
    };
    // The bar is docked at the right, so dragging left widens it: 200 + 50 = 250.
    drag(-50);
    EXPECT_EQ(f.form->NavigationBar()->width(), 250);
    // 250 - 400 would be below zero, so the width stops at its minimum of 33.
    drag(400);
    EXPECT_EQ(f.form->NavigationBar()->width(), 33);
}
