/*
 * Presents categories and their items to Qt views as a tree that is read from its sources only as
 * far as someone asks. Each row is a Node whose address travels inside the QModelIndex, and Fetch
 * fills a node's children on first need. Sync later compares the read nodes with their sources and
 * announces the differences, while Reload throws all nodes away. The model owns its nodes but not
 * the categories and items they point to, so those must outlive their rows.
 */
#include "shortcuts/ShortcutTreeModel.h"

#include "shortcuts/Resources.h"
#include "shortcuts/ShortcutItem.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace shortcuts {

// Children are held through unique_ptr so that a node's address stays the same when the vector
// grows; indexes already handed out carry that address. The root keeps the null category as its
// row and is never shown itself.
struct ShortcutTreeModel::Node {
    Row row{static_cast<Category*>(nullptr)};
    Node* parent = nullptr;
    // Remains correct because rows are only appended or removed all together, never inserted in
    // between.
    int indexInParent = 0;
    // Tells "not read yet" from "read and empty"; an empty children vector alone cannot.
    bool fetched = false;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

// A grey copy that keeps the alpha channel, so that the tick keeps its outline.
QImage Grayscale(const QImage& source) {
    // ARGB32 stores colour that is not premultiplied by alpha, so the grey value can be written as
    // it is beside the old alpha. Each pixel is then one QRgb, which the cast of the scan line
    // relies on.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // qGray weights the channels as (11r + 16g + 5b) / 32, so pure green (0, 255, 0)
            // becomes 127 in all three.
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return image;
}

} // namespace

ShortcutTreeModel::ShortcutTreeModel(Kind kind, std::function<RowList()> topRows, QObject* parent)
    : QAbstractItemModel(parent), kind_(kind), topRows_(std::move(topRows)), root_(std::make_unique<Node>()) {
}

ShortcutTreeModel::~ShortcutTreeModel() = default;

const QImage& ShortcutTreeModel::FailedStatusImage() {
    return Resources::Cross16();
}

const QImage& ShortcutTreeModel::DisabledStatusImage() {
    // Converted once and kept, so the returned reference stays valid and painting does not repeat
    // the work.
    static const QImage image = Grayscale(Resources::Tick16());
    return image;
}

const QImage& ShortcutTreeModel::OkStatusImage() {
    return Resources::Tick16();
}

void ShortcutTreeModel::SetHeaders(const QStringList& headers) {
    headers_ = headers;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

// Open indexes point into the old nodes, so the swap has to happen between the two reset calls,
// which make views drop them. Views lose their expansion and selection this way; Sync keeps them
// where it can.
void ShortcutTreeModel::Reload() {
    beginResetModel();
    root_ = std::make_unique<Node>();
    endResetModel();
}

void ShortcutTreeModel::Sync() {
    // Nothing has been read yet, so the first Fetch will see the current rows anyway.
    if (!root_->fetched)
        return;
    SyncNode(root_.get(), QModelIndex(), topRows_ ? topRows_() : RowList{});
}

// Rows match by pointer. Cached A, B against current A, B, C only inserts row 2 and keeps what is
// open under A and B. Against A, C or just A, all cached rows are removed and the current ones
// inserted, which loses the state below them.
void ShortcutTreeModel::SyncNode(Node* node, const QModelIndex& index, const RowList& current) {
    RowList cached;
    for (const auto& child : node->children)
        cached.push_back(child->row);
    // The size test comes first: without it std::equal would read past the end of a shorter
    // current list.
    const bool prefix =
        cached.size() <= current.size() && std::equal(cached.begin(), cached.end(), current.begin());
    if (!prefix) {
        if (!node->children.empty()) {
            beginRemoveRows(index, 0, int(node->children.size()) - 1);
            node->children.clear();
            endRemoveRows();
        }
        cached.clear();
    }
    if (current.size() > cached.size()) {
        beginInsertRows(index, int(cached.size()), int(current.size()) - 1);
        AppendChildren(node, current, cached.size());
        endInsertRows();
    }
    // Children not fetched yet are left alone, as they will read their current rows when asked.
    for (const auto& child : node->children)
        if (child->fetched)
            SyncNode(child.get(), IndexOfNode(child.get()), ChildrenOf(child->row));
    // The same pointer may now have another title or image, so the rows that stayed are announced
    // as changed too. The parameter hides the method of the same name, hence this->index.
    if (!node->children.empty())
        emit dataChanged(this->index(0, 0, index),
                         this->index(int(node->children.size()) - 1, columnCount() - 1, index));
}

// An item has no children, nor does a null category. The shortcut tree takes the category's own
// view list, while the other kind lists only subcategories.
ShortcutTreeModel::RowList ShortcutTreeModel::ChildrenOf(const Row& row) const {
    Category* const* category = std::get_if<Category*>(&row);
    if (!category || !*category)
        return {};
    if (kind_ == Kind::Shortcuts)
        return (*category)->ViewChildren();
    RowList rows;
    for (const auto& child : (*category)->Children)
        rows.push_back(child.get());
    return rows;
}

// The node must hold exactly "from" children on entry, since i is stored as each new child's
// position in its parent.
void ShortcutTreeModel::AppendChildren(Node* node, const RowList& rows, size_t from) const {
    for (size_t i = from; i < rows.size(); ++i) {
        Follow(rows[i]);
        auto child = std::make_unique<Node>();
        child->row = rows[i];
        child->parent = node;
        child->indexInParent = int(i);
        node->children.push_back(std::move(child));
    }
}

void ShortcutTreeModel::Follow(const Row& row) const {
    // One item can stand in several rows and is met again after a Reload; the unique connection
    // keeps one change from calling OnItemChanged several times.
    if (ShortcutItem* const* item = std::get_if<ShortcutItem*>(&row); item && *item)
        connect(*item, &platform::mvvm::ObservableObject::PropertyChanged, this, &ShortcutTreeModel::OnItemChanged,
                Qt::UniqueConnection);
}

// Any notice of an item (shortcut, enabled state, the outcome of its registration) may change
// every cell of its rows.
void ShortcutTreeModel::OnItemChanged() {
    auto* item = qobject_cast<ShortcutItem*>(sender());
    if (!item)
        return;
    const Row row(item);
    // Visits all the nodes read so far and does not stop at the first match, because the item may
    // be listed in more than one place. An item whose rows are gone matches nothing.
    std::vector<const Node*> pending{root_.get()};
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        for (const auto& child : node->children) {
            if (child->row == row)
                emit dataChanged(IndexOfNode(child.get()), IndexOfNode(child.get(), columnCount() - 1));
            pending.push_back(child.get());
        }
    }
}

// Needs no insert signals: rowCount and index fetch before they answer, so a view never sees the
// count from before. The flag is set first, so a nested call on the same node returns at once.
void ShortcutTreeModel::Fetch(Node* node) const {
    if (node->fetched)
        return;
    node->fetched = true;
    const RowList rows = node == root_.get() ? (topRows_ ? topRows_() : RowList{}) : ChildrenOf(node->row);
    AppendChildren(node, rows, 0);
}

ShortcutTreeModel::Node* ShortcutTreeModel::NodeOf(const QModelIndex& index) const {
    return index.isValid() ? static_cast<Node*>(index.internalPointer()) : root_.get();
}

// The root maps to the invalid index, which is how Qt names the parent of the top rows; NodeOf
// does the reverse.
QModelIndex ShortcutTreeModel::IndexOfNode(const Node* node, int column) const {
    if (!node || node == root_.get())
        return {};
    return createIndex(node->indexInParent, column, const_cast<Node*>(node));
}

std::optional<ShortcutTreeModel::Row> ShortcutTreeModel::RowAt(const QModelIndex& index) const {
    // The model check has to come before NodeOf, because the internal pointer of another model's
    // index is not a Node.
    if (!index.isValid() || index.model() != this)
        return std::nullopt;
    return NodeOf(index)->row;
}

QModelIndex ShortcutTreeModel::IndexOf(const Row& row, int column) const {
    // Breadth first over the rows read so far, so a top row wins over a deeper copy.
    Fetch(root_.get());
    std::vector<const Node*> level{root_.get()};
    while (!level.empty()) {
        std::vector<const Node*> next;
        for (const Node* node : level)
            for (const auto& child : node->children) {
                if (child->row == row)
                    return IndexOfNode(child.get(), column);
                next.push_back(child.get());
            }
        level = std::move(next);
    }
    return {};
}

// Unlike IndexOf, reads unread children as it goes, so it also finds rows no view has opened yet.
// If the row is absent, the whole tree ends up fetched.
QModelIndex ShortcutTreeModel::Locate(const Row& row, int column) const {
    Fetch(root_.get());
    std::vector<Node*> level{root_.get()};
    while (!level.empty()) {
        std::vector<Node*> next;
        for (Node* node : level)
            for (const auto& child : node->children) {
                if (child->row == row)
                    return IndexOfNode(child.get(), column);
                // Comes after the comparison, so the children of the row being looked for are not
                // read.
                Fetch(child.get());
                next.push_back(child.get());
            }
        level = std::move(next);
    }
    return {};
}

QModelIndex ShortcutTreeModel::index(int row, int column, const QModelIndex& parent) const {
    Node* node = NodeOf(parent);
    Fetch(node);
    if (row < 0 || row >= int(node->children.size()) || column < 0 || column >= columnCount())
        return {};
    // All columns of a row carry the same node; only the column number differs.
    return createIndex(row, column, node->children[row].get());
}

QModelIndex ShortcutTreeModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    return IndexOfNode(NodeOf(child)->parent);
}

int ShortcutTreeModel::rowCount(const QModelIndex& parent) const {
    // By Qt's convention only the first column has children; answering for the others would repeat
    // the subtree under each cell.
    if (parent.column() > 0)
        return 0;
    Node* node = NodeOf(parent);
    Fetch(node);
    return int(node->children.size());
}

int ShortcutTreeModel::columnCount(const QModelIndex&) const {
    return kind_ == Kind::Shortcuts ? 3 : 1;
}

bool ShortcutTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return true;
    if (parent.column() > 0)
        return false;
    const Node* node = NodeOf(parent);
    // Asks the source without creating nodes, so a view can decide on an expander while the row
    // stays unfetched.
    return node->fetched ? !node->children.empty() : !ChildrenOf(node->row).empty();
}

QVariant ShortcutTreeModel::data(const QModelIndex& index, int role) const {
    const std::optional<Row> row = RowAt(index);
    if (!row)
        return {};
    if (ShortcutItem* const* item = std::get_if<ShortcutItem*>(&*row); item && *item)
        return ItemData(**item, index.column(), role);
    if (Category* const* category = std::get_if<Category*>(&*row); category && *category)
        return CategoryData(**category, index.column(), role);
    return {};
}

QVariant ShortcutTreeModel::ItemData(const ShortcutItem& item, int column, int role) const {
    switch (column) {
    case NameColumn:
        if (role == Qt::DisplayRole)
            return item.Name();
        if (role == Qt::DecorationRole)
            return item.Image.isNull() ? QIcon(QPixmap::fromImage(Resources::StartupManager16()))
                                       : item.Image;
        if (role == Qt::CheckStateRole)
            return item.Checked() ? Qt::Checked : Qt::Unchecked;
        break;
    case ShortcutColumn:
        if (role == Qt::DisplayRole)
            return item.ShortcutString();
        if (role == Qt::DecorationRole && item.HasShortcut()) {
            // A disabled item counts as ok, so it never shows the cross.
            if (!item.IsHotKeyOk())
                return QIcon(QPixmap::fromImage(FailedStatusImage()));
            if (!item.Enabled())
                return QIcon(QPixmap::fromImage(DisabledStatusImage()));
            return QIcon(QPixmap::fromImage(OkStatusImage()));
        }
        // Only a refused hotkey turns the text red; otherwise the empty result leaves the colour
        // to the view.
        if (role == Qt::ForegroundRole && !item.IsHotKeyOk())
            return QColor(Qt::red);
        break;
    case DescriptionColumn:
        if (role == Qt::DisplayRole)
            return item.Description;
        break;
    default:
        break;
    }
    return {};
}

QVariant ShortcutTreeModel::CategoryData(const Category& category, int column, int role) const {
    if (column != NameColumn)
        return {};
    if (role == Qt::DisplayRole)
        return category.Name();
    // In the shortcut tree a category without an image of its own shows the default one.
    if (role == Qt::DecorationRole)
        return category.Image().isNull() && kind_ == Kind::Shortcuts
                   ? QIcon(QPixmap::fromImage(Resources::StartupManager16()))
                   : category.Image();
    return {};
}

// Only the tick of an item can be edited. Qt::Checked alone counts as on, so a partly checked
// value switches the item off.
bool ShortcutTreeModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    const std::optional<Row> row = RowAt(index);
    if (!row || role != Qt::CheckStateRole || index.column() != NameColumn)
        return false;
    ShortcutItem* const* item = std::get_if<ShortcutItem*>(&*row);
    if (!item || !*item)
        return false;
    (*item)->SetChecked(value.toInt() == Qt::Checked);
    // The shortcut column's icon depends on the enabled state, so the change is announced for the
    // rest of the row as well.
    emit dataChanged(index, index.siblingAtColumn(columnCount() - 1));
    return true;
}

Qt::ItemFlags ShortcutTreeModel::flags(const QModelIndex& index) const {
    const std::optional<Row> row = RowAt(index);
    if (!row)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Categories get no tick box, in line with setData, which refuses them.
    if (index.column() == NameColumn && std::holds_alternative<ShortcutItem*>(*row))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ShortcutTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // The check against headers_ gives an empty result for columns without a text, as before
    // SetHeaders is first called.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headers_.size())
        return {};
    return headers_[section];
}

} // namespace shortcuts
