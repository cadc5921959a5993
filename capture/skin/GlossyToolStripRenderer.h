#pragma once

#include "capture/skin/SkinColorTable.h"
#include "capture/skin/ToolStripRenderTypes.h"

#include <QColor>
#include <QPainterPath>

class QPainter;

namespace capture {

// The skin of every tool strip and menu of the editor windows: light blue-grey strips with a
// two-band gradient, glossy two-layer item highlights, flat light-grey menus with a thin grey
// frame. One function per paint hook; a strip widget or a style calls them with a value struct
// describing the item or strip. The renderer holds no per-strip state.
class GlossyToolStripRenderer {
public:
    GlossyToolStripRenderer();
    virtual ~GlossyToolStripRenderer() = default;
    GlossyToolStripRenderer(const GlossyToolStripRenderer&) = delete;
    GlossyToolStripRenderer& operator=(const GlossyToolStripRenderer&) = delete;

    // One shared renderer, made on first read (UI thread only).
    static GlossyToolStripRenderer& Instance();

    [[nodiscard]] const SkinColorTable& ColorTableOfSkin() const { return skinTable; }
    [[nodiscard]] bool RoundedEdges() const { return false; }

    // Set-up of a strip and of its items.
    [[nodiscard]] virtual StripSetup Initialize(StripKind strip) const;
    [[nodiscard]] virtual ItemSetup InitializeItem(ItemKind kind, DisplayStyle style) const;

    // Item hooks, in item coordinates.
    // Throws std::invalid_argument for a direction other than left, up, right or down.
    virtual void OnRenderArrow(QPainter& g, const ArrowArgs& e) const;
    virtual void OnRenderButtonBackground(QPainter& g, const ItemInfo& item) const;
    virtual void OnRenderDropDownButtonBackground(QPainter& g, const ItemInfo& item) const;
    virtual void OnRenderItemCheck(QPainter& g, const CheckArgs& e) const;
    virtual void OnRenderItemText(QPainter& g, const TextArgs& e) const;
    virtual void OnRenderItemImage(QPainter& g, const ImageArgs& e) const;
    virtual void OnRenderMenuItemBackground(QPainter& g, const ItemInfo& item) const;
    virtual void OnRenderSplitButtonBackground(QPainter& g, const ItemInfo& item) const;
    virtual void OnRenderSeparator(QPainter& g, const SeparatorArgs& e) const;

    // Strip hooks, in strip coordinates.
    virtual void OnRenderStatusStripSizingGrip(QPainter& g, const StripInfo& strip,
                                               const QRect& gripArea) const;
    virtual void OnRenderToolStripContentPanelBackground(QPainter& g, const QRect& panel) const;
    virtual void OnRenderToolStripBackground(QPainter& g, const StripInfo& strip) const;
    virtual void OnRenderImageMargin(QPainter& g, const StripInfo& strip,
                                     const QRect& marginArea) const;
    // `connectedArea`: where a drop-down menu touches the item that opened it; may be empty.
    virtual void OnRenderToolStripBorder(QPainter& g, const StripInfo& strip,
                                         const QRect& connectedArea) const;
    // The move grip of a strip whose grip is shown: a column (horizontal strip) or row of dots
    // in the colour table's grip colours.
    virtual void OnRenderGrip(QPainter& g, const QRect& gripRect,
                              Qt::Orientation stripOrientation) const;

    // The outline with cut corners the skin draws item borders and the check box with: R one
    // pixel narrower and lower, corners cut by `cut`; a plain rectangle with cut 0.
    [[nodiscard]] static QPainterPath CutCornerPath(const QRect& r, qreal cut);

    // Text and image of a pressed tool item move one pixel right and down.
    [[nodiscard]] static bool IsPressedToolItem(const ItemInfo& item);

private:
    struct ItemColorSet;
    struct Palette;
    static const Palette& Colors();

    void DrawItemGradient(QPainter& g, const QRect& r, const ItemColorSet& set,
                          bool border) const;
    void DrawItemBorder(QPainter& g, const QRect& r, const ItemColorSet& set) const;
    void DrawSplitButton(QPainter& g, const ItemInfo& item, const ItemColorSet& button,
                         const ItemColorSet& dropDown, const ItemColorSet& divider) const;
    void DrawDropDownArrow(QPainter& g, const ItemInfo& item) const;

    SkinColorTable skinTable;
};

} // namespace capture
