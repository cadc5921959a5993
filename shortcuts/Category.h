#pragma once

#include <QIcon>
#include <QString>
#include <memory>
#include <variant>
#include <vector>

namespace shortcuts {

class ShortcutItem;
class Category;

// One row under a category in the editor's tree: a child category or an item.
using CategoryNode = std::variant<Category*, ShortcutItem*>;

// A node of the category tree. The tree owns its categories; items belong to the manager.
class Category {
public:
    explicit Category(QString name = {}, QIcon image = {},
                      std::vector<std::unique_ptr<Category>> children = {},
                      std::vector<ShortcutItem*> items = {});
    virtual ~Category() = default;
    Category(const Category&) = delete;
    Category& operator=(const Category&) = delete;

    // In the order of adding.
    std::vector<ShortcutItem*> Items;
    // Appending here directly leaves the child's Parent unset; Add sets it.
    std::vector<std::unique_ptr<Category>> Children;

    virtual QString Name() const { return name_; }
    virtual void SetName(const QString& name) { name_ = name; }
    const QIcon& Image() const { return image_; }
    void SetImage(const QIcon& image) { image_ = image; }
    Category* Parent() const { return parent_; }
    void SetParent(Category* parent) { parent_ = parent; }

    // The own description, else the name for the root and top-level categories, else the
    // parent's description and the name as a breadcrumb.
    QString Description() const;
    void SetDescription(const QString& description) { description_ = description; }

    Category* Add(std::unique_ptr<Category> child);
    void AddRange(std::vector<std::unique_ptr<Category>> children);

    // All children, then all items.
    std::vector<CategoryNode> ViewChildren() const;
    // Own items, then each child's, depth first.
    std::vector<ShortcutItem*> AllItems() const;

    static constexpr const char* BreadcrumbSeparator = " / ";

private:
    void CollectItems(std::vector<ShortcutItem*>& out) const;

    QString description_;
    QString name_;
    QIcon image_;
    Category* parent_ = nullptr;
};

} // namespace shortcuts
