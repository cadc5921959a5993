/*
 * Places widgets by cutting strips off a rectangle. Entries are kept in docking order, and
 * setGeometry walks them from the outermost inwards, shrinking the free area after each side dock;
 * what remains goes to the Fill entries. The list holds the layout items, while the widgets belong
 * to the parent widget.
 */
#include "platform/forms/RibbonDockLayout.h"

#include <QWidget>
#include <QWidgetItem>
#include <algorithm>

namespace platform::forms {

namespace {

// A docked widget's extent across its side: its size hint within its minimum and maximum.
QSize Extent(const QLayoutItem* item) {
    // The maximum is applied last, so it wins if it is below the minimum.
    return item->sizeHint().expandedTo(item->minimumSize()).boundedTo(item->maximumSize());
}

} // namespace

RibbonDockLayout::RibbonDockLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

// Deletes the layout items only; deleting a QWidgetItem leaves its widget alive.
RibbonDockLayout::~RibbonDockLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void RibbonDockLayout::AddWidget(QWidget* widget, DockStyle dock) {
    InsertWidget(static_cast<int>(entries_.size()), widget, dock);
}

void RibbonDockLayout::InsertWidget(int index, QWidget* widget, DockStyle dock) {
    if (!widget)
        return;
    // Gives the widget the layout's parent, which a custom layout must do itself.
    addChildWidget(widget);
    // Out-of-range positions are clamped: -1 inserts outermost, and an index past the end appends.
    entries_.insert(std::clamp<qsizetype>(index, 0, entries_.size()), Entry{new QWidgetItem(widget), dock});
    invalidate();
}

void RibbonDockLayout::addItem(QLayoutItem* item) {
    entries_.append({item, DockStyle::Fill});
}

QLayoutItem* RibbonDockLayout::itemAt(int index) const {
    return index >= 0 && index < entries_.size() ? entries_[index].item : nullptr;
}

QLayoutItem* RibbonDockLayout::takeAt(int index) {
    if (index < 0 || index >= entries_.size())
        return nullptr;
    return entries_.takeAt(index).item;
}

int RibbonDockLayout::count() const {
    return static_cast<int>(entries_.size());
}

QSize RibbonDockLayout::sizeHint() const {
    int width = 0;
    int height = 0;
    for (const Entry& e : entries_) {
        if (e.item->isEmpty())
            continue;
        const QSize s = Extent(e.item);
        if (e.dock == DockStyle::Top || e.dock == DockStyle::Bottom)
            height += s.height();
        else if (e.dock == DockStyle::Left || e.dock == DockStyle::Right)
            width += s.width();
    }
    // Fill entries add nothing to the sum, so 100 by 100 is the floor for a window that has little
    // else.
    return {std::max(width, 100), std::max(height, 100)};
}

QSize RibbonDockLayout::minimumSize() const {
    // Lets the window shrink below the size its docked widgets ask for.
    return {0, 0};
}

void RibbonDockLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    QRect free = rect;
    // Held back until all sides are cut, so a Fill widget may be added before a side dock.
    QList<QLayoutItem*> fills;
    for (const Entry& e : entries_) {
        if (e.item->isEmpty())
            continue;
        const QSize s = Extent(e.item);
        switch (e.dock) {
        case DockStyle::Top:
            e.item->setGeometry(QRect(free.left(), free.top(), free.width(), s.height()));
            free.setTop(free.top() + s.height());
            break;
        case DockStyle::Bottom:
            // QRect::bottom() is the last row inside, hence the + 1. With rows 0 to 99 free and a
            // height of 22, the widget starts at 78 and the free area then ends at 77.
            e.item->setGeometry(QRect(free.left(), free.bottom() + 1 - s.height(), free.width(), s.height()));
            free.setBottom(free.bottom() - s.height());
            break;
        case DockStyle::Left:
            e.item->setGeometry(QRect(free.left(), free.top(), s.width(), free.height()));
            free.setLeft(free.left() + s.width());
            break;
        case DockStyle::Right:
            e.item->setGeometry(QRect(free.right() + 1 - s.width(), free.top(), s.width(), free.height()));
            free.setRight(free.right() - s.width());
            break;
        case DockStyle::Fill:
            fills.append(e.item);
            break;
        }
    }
    // Every Fill item gets the same rectangle, so visible ones lie on top of each other.
    for (QLayoutItem* item : fills)
        item->setGeometry(free);
}

} // namespace platform::forms
