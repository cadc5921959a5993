#include "capture/skin/SkinMenuStyle.h"

#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace capture {

namespace {

// The renderer the menus share when none is given; made once.
std::shared_ptr<const GlossyToolStripRenderer> SharedRenderer() {
    static const auto shared = std::make_shared<const GlossyToolStripRenderer>();
    return shared;
}

constexpr const char* kInstalledProperty = "capture.skinMenuStyle";

} // namespace

SkinMenuStyle::SkinMenuStyle(std::shared_ptr<const GlossyToolStripRenderer> renderer,
                             StripKind kind)
    : renderer(renderer ? std::move(renderer) : SharedRenderer()), kind(kind) {}

void SkinMenuStyle::Install(QMenu& menu, StripKind kind,
                            std::shared_ptr<const GlossyToolStripRenderer> renderer) {
    if (!renderer)
        renderer = SharedRenderer();
    if (!menu.property(kInstalledProperty).toBool()) {
        auto* style = new SkinMenuStyle(renderer, kind);
        style->setParent(&menu);
        menu.setStyle(style);
        menu.setFont(renderer->Initialize(kind).font);
        menu.setProperty(kInstalledProperty, true);
        QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&menu, renderer] {
            for (QAction* action : menu.actions())
                if (QMenu* sub = action->menu())
                    Install(*sub, StripKind::DropDownMenu, renderer);
        });
    }
    for (QAction* action : menu.actions())
        if (QMenu* sub = action->menu())
            Install(*sub, StripKind::DropDownMenu, renderer);
}

int SkinMenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                               const QWidget* widget) const {
    switch (metric) {
    case PM_MenuPanelWidth:
        return 2; // the grey outer frame and the white inner one
    case PM_MenuHMargin:
        return 0;
    case PM_MenuVMargin:
        return 1;
    case PM_SmallIconSize:
        return kImageSize;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize SkinMenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                      const QSize& size, const QWidget* widget) const {
    if (type != CT_MenuItem)
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (item && item->menuItemType == QStyleOptionMenuItem::Separator)
        return {size.width(), kSeparatorHeight};
    int width = kTextX + size.width() + kArrowSpace;
    if (item && item->text.contains(QLatin1Char('\t')))
        width += kShortcutGap + item->reservedShortcutWidth;
    return {width, std::max(kItemHeight, size.height() + 6)};
}

void SkinMenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    if (!qobject_cast<const QMenu*>(widget) || !painter || !option) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const StripInfo strip{kind, widget->size(), option->direction == Qt::RightToLeft};
    switch (element) {
    case PE_PanelMenu:
        renderer->OnRenderToolStripBackground(*painter, strip);
        renderer->OnRenderImageMargin(
            *painter, strip,
            strip.rightToLeft ? QRect(strip.size.width() - kMarginWidth - 6, 0, kMarginWidth,
                                      strip.size.height())
                              : QRect(0, 0, kMarginWidth, strip.size.height()));
        return;
    case PE_FrameMenu:
        renderer->OnRenderToolStripBorder(*painter, strip, QRect());
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void SkinMenuStyle::drawControl(ControlElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (!qobject_cast<const QMenu*>(widget) || !painter || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    switch (element) {
    case CE_MenuItem:
        DrawMenuItem(*item, *painter);
        return;
    case CE_MenuEmptyArea:
        return; // the panel already shows the menu's background and margin
    default:
        QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void SkinMenuStyle::DrawMenuItem(const QStyleOptionMenuItem& option, QPainter& painter) const {
    ItemInfo item;
    item.kind = ItemKind::MenuItem;
    item.strip = kind;
    item.size = option.rect.size();
    item.enabled = option.state.testFlag(State_Enabled);
    item.selected = option.state.testFlag(State_Selected);
    item.rightToLeft = option.direction == Qt::RightToLeft;
    item.displayStyle = DisplayStyle::ImageAndText;
    item.checkState = option.checkType != QStyleOptionMenuItem::NotCheckable && option.checked
                          ? CheckState::Checked
                          : CheckState::Unchecked;
    if (item.size.isEmpty())
        return;

    painter.save();
    painter.translate(option.rect.topLeft());
    if (option.menuItemType == QStyleOptionMenuItem::Separator) {
        item.kind = ItemKind::Separator;
        renderer->OnRenderSeparator(painter, SeparatorArgs{item, option.rect, false});
        painter.restore();
        return;
    }

    renderer->OnRenderMenuItemBackground(painter, item);
    const int h = item.size.height();
    const int w = item.size.width();
    const QRect imageRect(kImageX, (h - kImageSize) / 2, kImageSize, kImageSize);
    if (item.checkState != CheckState::Unchecked)
        renderer->OnRenderItemCheck(painter, CheckArgs{item, imageRect, true});
    if (!option.icon.isNull()) {
        const QIcon::Mode mode = item.enabled ? QIcon::Normal : QIcon::Disabled;
        renderer->OnRenderItemImage(
            painter,
            ImageArgs{item, option.icon.pixmap(QSize(kImageSize, kImageSize), mode).toImage(),
                      imageRect});
    }

    const qsizetype tab = option.text.indexOf(QLatin1Char('\t'));
    const QString label = tab < 0 ? option.text : option.text.left(tab);
    const QString shortcut = tab < 0 ? QString() : option.text.mid(tab + 1);
    const QRect textRect(kTextX, 0, w - kTextX - kArrowSpace, h);
    const int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
    renderer->OnRenderItemText(painter,
                               TextArgs{item, label, textRect, option.font, flags | Qt::AlignLeft});
    if (!shortcut.isEmpty())
        renderer->OnRenderItemText(
            painter, TextArgs{item, shortcut, textRect, option.font, flags | Qt::AlignRight});
    if (option.menuItemType == QStyleOptionMenuItem::SubMenu)
        renderer->OnRenderArrow(painter, ArrowArgs{item, QRect(w - 18, 0, 12, h),
                                                   ArrowDirection::Right});
    painter.restore();
}

} // namespace capture
