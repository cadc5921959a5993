#pragma once

#include "platform/forms/RibbonColorTable.h"

class QTreeView;

namespace shortcuts {

// The painters a tree can be drawn with: the table painter with its plain or its variant
// colours, or the alternate painter, which shades every second row.
enum class TreePainter { Table, TableVariant, Alternate };

// Makes every tree of the process follow the ribbon colour scheme.
class TreeViewTheme {
public:
    // Once per process: follow every later change of scheme.
    static void EnsureThemeInitialized();
    static void ApplyCurrentStyle();
    // Chooses the painter for the scheme; values without one leave it as it is.
    static void ApplyStyle(platform::forms::RibbonStyle style);

    static TreePainter CurrentPainter();
    // Draws the tree with the current painter, now and after each change.
    static void Attach(QTreeView* tree);

private:
    static void Restyle();
    static bool initialized;
};

} // namespace shortcuts
