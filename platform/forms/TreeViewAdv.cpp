#include "platform/forms/TreeViewAdv.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>

namespace platform::forms {

namespace {

// Draws each cell's content inside the tree's padding, its background and selection across the
// whole cell, and gives it the tree's least row height and the column's elide mode.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(TreeViewAdv* tree) : QStyledItemDelegate(tree), tree_(tree) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QMargins pad = tree_->RowPadding();
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s += QSize(pad.left() + pad.right(), pad.top() + pad.bottom());
        s.setHeight(std::max(s.height(), tree_->RowHeight()));
        return s;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QMargins pad = tree_->RowPadding();
        if (pad.isNull()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem whole(option);
        initStyleOption(&whole, index);
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &whole, painter, widget);
        QStyleOptionViewItem inner(option);
        inner.rect = option.rect.marginsRemoved(pad);
        QStyledItemDelegate::paint(painter, inner, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        option->textElideMode = tree_->ColumnElideMode(index.column());
    }

    // The check box is where it is painted, inside the padding.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        QStyleOptionViewItem inner(option);
        inner.rect = option.rect.marginsRemoved(tree_->RowPadding());
        return QStyledItemDelegate::editorEvent(event, model, inner, index);
    }

private:
    TreeViewAdv* tree_;
};

} // namespace

TreeViewAdv::TreeViewAdv(QWidget* parent) : QTreeView(parent), gridLineColor_(palette().color(QPalette::Dark)) {
    setItemDelegate(new CellDelegate(this));
}

void TreeViewAdv::SetRowHeight(int height) {
    rowHeight_ = height;
    scheduleDelayedItemsLayout();
}

void TreeViewAdv::SetRowPadding(const QMargins& padding) {
    rowPadding_ = padding;
    scheduleDelayedItemsLayout();
    FitColumns();
}

void TreeViewAdv::SetGridLineStyle(platform::forms::GridLineStyle style) {
    gridLineStyle_ = style;
    viewport()->update();
}

void TreeViewAdv::SetGridLineColor(const QColor& colour) {
    gridLineColor_ = colour;
    viewport()->update();
}

void TreeViewAdv::SetEmptyText(const QString& text) {
    emptyText_ = text;
    viewport()->update();
}

Qt::TextElideMode TreeViewAdv::ColumnElideMode(int column) const {
    const auto it = elideModes_.find(column);
    return it == elideModes_.end() ? textElideMode() : it->second;
}

void TreeViewAdv::SetColumnElideMode(int column, Qt::TextElideMode mode) {
    elideModes_[column] = mode;
    viewport()->update();
}

void TreeViewAdv::SetColumnFitsContents(int column, bool fits) {
    if (fits)
        fittedColumns_.insert(column);
    else
        fittedColumns_.erase(column);
    FitColumns();
}

int TreeViewAdv::ContentWidth(int column) const {
    const QAbstractItemModel* m = model();
    if (!m || column < 0 || column >= m->columnCount(rootIndex()))
        return 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int decorated = rootIsDecorated() ? 1 : 0;
    int widest = 0;
    const std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
        const int rows = m->rowCount(parent);
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = m->index(row, column, parent);
            int width = itemDelegateForIndex(index)->sizeHint(option, index).width();
            if (column == treePosition())
                width += indentation() * (depth + decorated);
            widest = std::max(widest, width);
            const QModelIndex first = m->index(row, 0, parent);
            if (m->hasChildren(first))
                walk(first, depth + 1);
        }
    };
    walk(rootIndex(), 0);
    return widest;
}

void TreeViewAdv::FitColumns() {
    for (int column : fittedColumns_) {
        const int needed = ContentWidth(column);
        if (header()->sectionSize(column) < needed)
            header()->resizeSection(column, needed);
    }
}

void TreeViewAdv::setModel(QAbstractItemModel* model) {
    if (QAbstractItemModel* old = this->model())
        disconnect(old, nullptr, this, nullptr);
    QTreeView::setModel(model);
    if (!model)
        return;
    // Rows read for the first time, or texts changed: a cell may have grown.
    connect(model, &QAbstractItemModel::modelReset, this, &TreeViewAdv::FitColumns);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TreeViewAdv::FitColumns);
    connect(model, &QAbstractItemModel::layoutChanged, this, &TreeViewAdv::FitColumns);
    connect(model, &QAbstractItemModel::dataChanged, this, &TreeViewAdv::FitColumns);
    FitColumns();
}

void TreeViewAdv::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QTreeView::drawRow(painter, option, index);
    if (gridLineStyle_ == platform::forms::GridLineStyle::None)
        return;
    painter->save();
    painter->setPen(gridLineColor_);
    const int top = option.rect.top();
    const int bottom = option.rect.bottom();
    if (int(gridLineStyle_) & int(platform::forms::GridLineStyle::Horizontal))
        painter->drawLine(0, bottom, viewport()->width() - 1, bottom);
    if (int(gridLineStyle_) & int(platform::forms::GridLineStyle::Vertical))
        for (int visual = 0; visual < header()->count(); ++visual) {
            const int logical = header()->logicalIndex(visual);
            if (header()->isSectionHidden(logical))
                continue;
            const int x = columnViewportPosition(logical) + columnWidth(logical) - 1;
            painter->drawLine(x, top, x, bottom);
        }
    painter->restore();
}

void TreeViewAdv::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    if (emptyText_.isEmpty() || (model() && model()->rowCount(rootIndex()) > 0))
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
}

void TreeViewAdv::changeEvent(QEvent* event) {
    QTreeView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitColumns();
}

} // namespace platform::forms
