#pragma once

#include "capture/skin/GlossyToolStripRenderer.h"

#include <QProxyStyle>

#include <memory>

class QMenu;
class QStyleOptionMenuItem;

namespace capture {

// Paints QMenus (background, frame, image margin, items, separators, check boxes, submenu
// arrows) through the skin renderer; everything else goes to the base style.
class SkinMenuStyle : public QProxyStyle {
public:
    // Layout of an item, in item coordinates.
    static constexpr int kItemHeight = 22;
    static constexpr int kSeparatorHeight = 7;
    static constexpr int kImageSize = 16;
    static constexpr int kImageX = 3;
    static constexpr int kTextX = 30;
    static constexpr int kArrowSpace = 24;
    static constexpr int kShortcutGap = 24;
    // Width of the image margin at the menu's left edge, in menu coordinates.
    static constexpr int kMarginWidth = 22;

    explicit SkinMenuStyle(std::shared_ptr<const GlossyToolStripRenderer> renderer,
                           StripKind kind = StripKind::ContextMenu);

    // Gives `menu` a style of its own (owned by the menu) and the skin's font; its submenus,
    // now and when it next opens, are painted as menus that drop down.
    static void Install(QMenu& menu, StripKind kind = StripKind::ContextMenu,
                        std::shared_ptr<const GlossyToolStripRenderer> renderer = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;

private:
    void DrawMenuItem(const QStyleOptionMenuItem& option, QPainter& painter) const;

    std::shared_ptr<const GlossyToolStripRenderer> renderer;
    StripKind kind;
};

} // namespace capture
