#include "shortcuts/Category.h"

namespace shortcuts {

Category::Category(QString name, QIcon image, std::vector<std::unique_ptr<Category>> children,
                   std::vector<ShortcutItem*> items)
    : name_(std::move(name)), image_(std::move(image)) {
    AddRange(std::move(children));
    Items.insert(Items.end(), items.begin(), items.end());
}

QString Category::Description() const {
    if (!description_.isEmpty())
        return description_;
    if (!parent_ || !parent_->Parent())
        return Name();
    return parent_->Description() + QLatin1String(BreadcrumbSeparator) + Name();
}

Category* Category::Add(std::unique_ptr<Category> child) {
    child->SetParent(this);
    Children.push_back(std::move(child));
    return Children.back().get();
}

void Category::AddRange(std::vector<std::unique_ptr<Category>> children) {
    for (auto& child : children)
        Add(std::move(child));
}

std::vector<CategoryNode> Category::ViewChildren() const {
    std::vector<CategoryNode> nodes;
    nodes.reserve(Children.size() + Items.size());
    for (const auto& child : Children)
        nodes.emplace_back(child.get());
    for (ShortcutItem* item : Items)
        nodes.emplace_back(item);
    return nodes;
}

std::vector<ShortcutItem*> Category::AllItems() const {
    std::vector<ShortcutItem*> items;
    CollectItems(items);
    return items;
}

void Category::CollectItems(std::vector<ShortcutItem*>& out) const {
    out.insert(out.end(), Items.begin(), Items.end());
    for (const auto& child : Children)
        child->CollectItems(out);
}

} // namespace shortcuts
