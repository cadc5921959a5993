#include "platform/forms/TreeViewAdv.h"
#include "tests/support/PixelCount.h"

#include <QApplication>
#include <QHeaderView>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <gtest/gtest.h>
#include <map>

using platform::forms::GridLineStyle;
using platform::forms::TreeViewAdv;

namespace {

void Flush() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Records the rectangle each cell's content is drawn in, and whether its text fitted.
class CellLog : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_ItemViewItem)
            if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
                const int margin = pixelMetric(PM_FocusFrameHMargin, option, widget) + 1;
                const QRect text = subElementRect(SE_ItemViewItemText, item, widget).adjusted(margin, 0, -margin, 0);
                cells[item->index] = {item->rect, item->fontMetrics.horizontalAdvance(item->text) <= text.width()};
            }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    struct Cell {
        QRect rect;
        bool whole = false;
    };
    mutable std::map<QPersistentModelIndex, Cell> cells;
};

// A tree over two columns: a short top row and, below it, a row with long texts.
struct TreeFixture {
    CellLog log;
    QStandardItemModel model;
    TreeViewAdv tree;
    QStandardItem* top = new QStandardItem("Top");
    QStandardItem* deep = new QStandardItem("A rather long name of a command");
    TreeFixture() {
        model.setColumnCount(2);
        top->appendRow({deep, new QStandardItem("Ctrl+Shift+Alt+F12")});
        model.appendRow({top, new QStandardItem("x")});
        tree.setStyle(&log);
        tree.setModel(&model);
        tree.header()->setStretchLastSection(false);
        tree.header()->resizeSection(0, 60);
        tree.header()->resizeSection(1, 60);
        tree.resize(600, 300);
        tree.show();
        Flush();
    }
};

} // namespace

TEST(TreeViewAdv, ContentSitsInsideTheRowPaddingAndRowsKeepTheirLeastHeight) {
    TreeFixture f;
    f.tree.SetRowHeight(23);
    f.tree.SetRowPadding(QMargins(1, 0, 5, 0));
    f.tree.expandAll();
    Flush();
    f.log.cells.clear();
    f.tree.viewport()->grab();
    const QModelIndex index = f.model.indexFromItem(f.deep);
    const QRect cell = f.tree.visualRect(index.siblingAtColumn(1));
    ASSERT_TRUE(f.log.cells.count(index.siblingAtColumn(1)));
    EXPECT_EQ(f.log.cells[index.siblingAtColumn(1)].rect, cell.adjusted(1, 0, -5, 0));
    EXPECT_EQ(cell.height(), 23);
}

TEST(TreeViewAdv, GridLinesAndEmptyText) {
    TreeFixture f;
    const QColor line(255, 0, 255);
    f.tree.SetGridLineColor(line);
    const QRect row = f.tree.visualRect(f.model.indexFromItem(f.top).siblingAtColumn(1));
    // Right of the columns, where nothing else is drawn.
    const QPoint under(f.tree.viewport()->width() - 10, row.bottom());
    EXPECT_NE(f.tree.viewport()->grab().toImage().pixelColor(under), line);
    f.tree.SetGridLineStyle(GridLineStyle::Horizontal);
    QImage shot = f.tree.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(under), line);
    EXPECT_NE(shot.pixelColor(under - QPoint(0, 3)), line);

    f.tree.SetEmptyText("Nothing to show");
    const QRgb base = f.tree.palette().color(QPalette::Base).rgb();
    const QImage centre = f.tree.viewport()->grab(QRect(200, 120, 200, 60)).toImage();
    EXPECT_EQ(testing_support::PixelsOf(centre, base), centre.width() * centre.height())
        << "the text shows while there are rows";
    f.model.removeRows(0, f.model.rowCount());
    Flush();
    const QImage empty = f.tree.viewport()->grab(QRect(200, 120, 200, 60)).toImage();
    EXPECT_LT(testing_support::PixelsOf(empty, base), empty.width() * empty.height());
}

// A fitted column grows to its widest cell, collapsed rows and later rows and fonts included;
// it never shrinks, and other columns keep their width.
TEST(TreeViewAdv, FittedColumnsShowEveryTextWhole) {
    TreeFixture f;
    f.tree.SetRowPadding(QMargins(1, 0, 5, 0));
    f.tree.SetColumnFitsContents(0, true);
    f.tree.SetColumnFitsContents(1, true);
    EXPECT_GT(f.tree.header()->sectionSize(0), 60) << "a collapsed row counts";
    struct Step {
        const char* name;
        std::function<void(TreeFixture&)> act;
    };
    const Step steps[] = {
        {"as set", [](TreeFixture&) {}},
        {"a longer text later", [](TreeFixture& f) { f.deep->setText("An even longer name of a command, surely"); }},
        {"a row added", [](TreeFixture& f) { f.top->appendRow(new QStandardItem("Another long row of the tree")); }},
        {"a larger font",
         [](TreeFixture& f) {
             QFont big = f.tree.font();
             big.setPointSizeF(big.pointSizeF() * 1.5);
             f.tree.setFont(big);
         }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const int before = f.tree.header()->sectionSize(0);
        s.act(f);
        f.tree.expandAll();
        Flush();
        EXPECT_GE(f.tree.header()->sectionSize(0), before);
        f.log.cells.clear();
        f.tree.viewport()->grab();
        ASSERT_FALSE(f.log.cells.empty());
        for (const auto& [index, cell] : f.log.cells)
            EXPECT_TRUE(cell.whole) << index.data().toString().toStdString();
    }
}
