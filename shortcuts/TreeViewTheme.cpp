/*
 * Gives the attached trees the highlight and row colours that go with the ribbon style. A style
 * change runs ApplyCurrentStyle and then ApplyStyle, which maps the style number to a painter,
 * stores it in the shared state and has Restyle repaint the trees. Attach adds a tree to that
 * state and paints it at once with the painter held there.
 */
#include "shortcuts/TreeViewTheme.h"

#include "platform/forms/RibbonThemeManager.h"

#include <QList>
#include <QPointer>
#include <QTreeView>

namespace shortcuts {

namespace {

// The process's tree painter and the trees that use it (UI thread only).
struct TreeRenderState {
    TreePainter painter = TreePainter::Table;
    // A QPointer turns null when its tree is destroyed, so the list owns nothing.
    QList<QPointer<QTreeView>> trees;
};

TreeRenderState& State() {
    static TreeRenderState state;
    return state;
}

void Paint(QTreeView* tree, TreePainter painter) {
    QPalette p = tree->palette();
    switch (painter) {
    case TreePainter::Table:
        p.setColor(QPalette::Highlight, QColor(193, 220, 252));
        break;
    case TreePainter::TableVariant:
        p.setColor(QPalette::Highlight, QColor(204, 232, 255));
        break;
    case TreePainter::Alternate:
        p.setColor(QPalette::Highlight, QColor(255, 226, 148));
        p.setColor(QPalette::AlternateBase, QColor(239, 244, 250));
        break;
    }
    p.setColor(QPalette::HighlightedText, Qt::black);
    tree->setPalette(p);
    // Set for every painter, so that leaving Alternate switches the row shading off again.
    tree->setAlternatingRowColors(painter == TreePainter::Alternate);
    tree->viewport()->update();
}

} // namespace

bool TreeViewTheme::initialized = false;

void TreeViewTheme::EnsureThemeInitialized() {
    if (initialized)
        return;
    initialized = true;
    platform::forms::RibbonThemeManager::SubscribeStyleChanged([] { ApplyCurrentStyle(); });
}

void TreeViewTheme::ApplyCurrentStyle() {
    ApplyStyle(platform::forms::RibbonThemeManager::CurrentStyle());
}

void TreeViewTheme::ApplyStyle(platform::forms::RibbonStyle style) {
    TreePainter painter;
    switch (int(style)) {
    case 1:
    case 5:
    case 6:
    case 7:
        painter = TreePainter::TableVariant;
        break;
    case 0:
    case 2:
    case 3:
    case 4:
    case 8:
    case 9:
    case 10:
        painter = TreePainter::Table;
        break;
    case 11:
    case 12:
    case 13:
        painter = TreePainter::Alternate;
        break;
    default:
        // Returns before the still unassigned painter could be read.
        return;
    }
    State().painter = painter;
    Restyle();
}

TreePainter TreeViewTheme::CurrentPainter() {
    return State().painter;
}

void TreeViewTheme::Attach(QTreeView* tree) {
    if (!tree)
        return;
    State().trees.append(tree);
    Paint(tree, State().painter);
}

void TreeViewTheme::Restyle() {
    auto& trees = State().trees;
    // A destroyed tree equals a null QPointer; it has to go before the loop, because Paint
    // dereferences each entry.
    trees.removeAll(QPointer<QTreeView>());
    for (const QPointer<QTreeView>& tree : trees)
        Paint(tree, State().painter);
}

} // namespace shortcuts
