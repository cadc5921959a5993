#pragma once

#include "shortcuts/Category.h"

#include <QAbstractItemModel>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace shortcuts {

// The rows of one of the editor's trees, read from the categories and items themselves: the
// shortcut tree (name with check box and icon; status icon and shortcut text; description) or the
// category tree (icon and name). Children are read when a row is first expanded; Sync brings the
// rows already read in line with the data, so a category or item added later appears. Every row
// of an item follows the item's own change notices, whoever changed it.
class ShortcutTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    using Row = CategoryNode;
    using RowList = std::vector<Row>;
    enum class Kind { Shortcuts, Categories };
    enum Column { NameColumn = 0, ShortcutColumn = 1, DescriptionColumn = 2 };

    ShortcutTreeModel(Kind kind, std::function<RowList()> topRows, QObject* parent = nullptr);
    ~ShortcutTreeModel() override;

    void SetHeaders(const QStringList& headers);
    // Reads the top rows anew and drops every row read below them.
    void Reload();
    // Keeps rows that are still there: appended rows are inserted, a changed list is replaced.
    void Sync();

    // The row of an index; an empty optional for an invalid index.
    std::optional<Row> RowAt(const QModelIndex& index) const;
    // The first index of the row among the rows read so far, top rows first.
    QModelIndex IndexOf(const Row& row, int column = 0) const;
    // The first index of the row anywhere below the top rows, reading rows not read yet.
    QModelIndex Locate(const Row& row, int column = 0) const;

    // The status icons of the shortcut column.
    static const QImage& FailedStatusImage();
    static const QImage& DisabledStatusImage();
    static const QImage& OkStatusImage();

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Node;

    RowList ChildrenOf(const Row& row) const;
    Node* NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOfNode(const Node* node, int column = 0) const;
    void Fetch(Node* node) const;
    // Nodes for rows[from...], appended to the node's children.
    void AppendChildren(Node* node, const RowList& rows, size_t from) const;
    void Follow(const Row& row) const;
    void OnItemChanged();
    void SyncNode(Node* node, const QModelIndex& index, const RowList& current);
    QVariant ItemData(const ShortcutItem& item, int column, int role) const;
    QVariant CategoryData(const Category& category, int column, int role) const;

    Kind kind_;
    std::function<RowList()> topRows_;
    std::unique_ptr<Node> root_;
    QStringList headers_;
};

} // namespace shortcuts
