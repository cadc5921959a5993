#pragma once

#include <QColor>
#include <QMargins>
#include <QString>
#include <QTreeView>
#include <map>
#include <set>

namespace platform::forms {

// The lines drawn between a tree's rows and columns.
enum class GridLineStyle : int { None = 0, Horizontal = 1, Vertical = 2, HorizontalAndVertical = 3 };

// A tree view with the look of the system's trees: a least row height, padding inside every cell,
// grid lines, a text shown while there are no rows, and columns that never cut their texts.
class TreeViewAdv : public QTreeView {
    Q_OBJECT
public:
    explicit TreeViewAdv(QWidget* parent = nullptr);

    int RowHeight() const { return rowHeight_; }
    void SetRowHeight(int height);
    // Left, top, right, bottom, inside each cell.
    QMargins RowPadding() const { return rowPadding_; }
    void SetRowPadding(const QMargins& padding);
    platform::forms::GridLineStyle GridLineStyle() const { return gridLineStyle_; }
    void SetGridLineStyle(platform::forms::GridLineStyle style);
    QColor GridLineColor() const { return gridLineColor_; }
    void SetGridLineColor(const QColor& colour);
    QString EmptyText() const { return emptyText_; }
    void SetEmptyText(const QString& text);

    // How a text too long for its cell is shortened in that column; at its right unless set.
    Qt::TextElideMode ColumnElideMode(int column) const;
    void SetColumnElideMode(int column, Qt::TextElideMode mode);
    // The column is widened whenever one of its cells, in any row (collapsed ones too), would not
    // show its content whole; it is never narrowed.
    void SetColumnFitsContents(int column, bool fits);
    // The width the column needs to show every one of its cells whole.
    int ContentWidth(int column) const;

    void setModel(QAbstractItemModel* model) override;

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FitColumns();

    int rowHeight_ = 0;
    QMargins rowPadding_;
    platform::forms::GridLineStyle gridLineStyle_ = platform::forms::GridLineStyle::None;
    QColor gridLineColor_;
    QString emptyText_;
    std::map<int, Qt::TextElideMode> elideModes_;
    std::set<int> fittedColumns_;
};

} // namespace platform::forms
