/*
 * Lays out a row of items, paints them through a renderer and turns mouse input into item clicks
 * and drop-down menus. LayoutItems fills `bounds`, a list parallel to `items`, and painting, hit
 * testing and tooltips all read it, so a change to the items, padding or grip has to be followed
 * by a new layout. The mouse handlers keep the hot, pressed and dropped-down items, from which
 * InfoOf derives the state the renderer draws. An item's Clicked signal is passed on as
 * ItemClicked.
 */
#include "capture/toolbar/ToolStrip.h"

#include "capture/skin/SkinMenuStyle.h"
#include "capture/toolbar/ToolStripItem.h"

#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace capture {

namespace {

// The grip's column of dots and the room it takes before the first item.
constexpr int kGripWidth = 6;
// Free pixel between the grip and the first item's margin.
constexpr int kGripGap = 1;
// Pictures are shown at the strip's image size whatever size they are stored at.
constexpr QSize kImageSize(16, 16);

} // namespace

ToolStrip::ToolStrip(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("toolStrip"));
    setFocusPolicy(Qt::NoFocus);
    // Without tracking, Qt sends moves only while a button is held, and items would not light up
    // under the pointer.
    setMouseTracking(true);
    resize(sizeHint());
}

// Height, padding and grip are taken over only where the renderer gives a value; the font is
// always replaced. A grip choice made earlier can thus be overridden. With null, the former
// metrics stay and painting falls back to a plain background.
void ToolStrip::SetRenderer(std::shared_ptr<const GlossyToolStripRenderer> value) {
    renderer = std::move(value);
    if (renderer) {
        const StripSetup setup = renderer->Initialize(StripKind::ToolStrip);
        // Feeds sizeHint(); the strip's present size does not change here.
        if (setup.height)
            preferredHeight = *setup.height;
        if (setup.padding)
            padding = *setup.padding;
        if (setup.gripVisible)
            gripVisible = *setup.gripVisible;
        setFont(setup.font);
        // Items added before the renderer came are set up now, so items and renderer may arrive in
        // either order.
        for (ToolStripItem* item : items)
            InitializeItem(item);
    }
    LayoutItems();
    update();
}

void ToolStrip::InitializeItem(ToolStripItem* item) {
    if (renderer)
        item->ApplySetup(renderer->InitializeItem(item->Kind(), item->Style()));
    if (QMenu* menu = item->DropDown())
        SkinMenuStyle::Install(*menu, StripKind::DropDownMenu, renderer);
}

// Null and items already present are ignored; a second connection would report each click twice.
// The strip becomes the item's QObject parent and so deletes it with itself.
void ToolStrip::AddItem(ToolStripItem* item) {
    if (!item || items.contains(item))
        return;
    item->setParent(this);
    items.append(item);
    connect(item, &ToolStripItem::Clicked, this, [this, item] { emit ItemClicked(item); });
    // A changed item may have a new size, which moves the items after it, so the whole row is laid
    // out again.
    connect(item, &ToolStripItem::Changed, this, [this] {
        LayoutItems();
        update();
    });
    if (QWidget* control = item->Control()) {
        control->setParent(this);
        // QWidget::setParent hides the widget, so it must be shown again; the layout below hides
        // it if there is no room.
        control->show();
    }
    InitializeItem(item);
    LayoutItems();
    update();
}

// The item and its control stay children of the strip; the control is merely hidden. An unknown
// item, or null, is ignored. Dropping the connections lets the item be added again later without
// double signals.
void ToolStrip::RemoveItem(ToolStripItem* item) {
    const qsizetype index = items.indexOf(item);
    if (index < 0)
        return;
    items.removeAt(index);
    disconnect(item, nullptr, this, nullptr);
    if (QWidget* control = item->Control())
        control->hide();
    // An item that is no longer laid out must not remain the target of hover or of a pending
    // click.
    if (hot == item)
        hot = nullptr;
    if (pressed == item)
        pressed = nullptr;
    LayoutItems();
    update();
}

ToolStripItem* ToolStrip::Item(const QString& name) const {
    for (ToolStripItem* item : items)
        if (item->objectName() == name)
            return item;
    return nullptr;
}

// Items that did not fit have a null rectangle, which contains no point, so they cannot be hit.
ToolStripItem* ToolStrip::ItemAt(QPoint point) const {
    for (qsizetype i = 0; i < items.size(); ++i)
        if (bounds[i].contains(point))
            return items[i];
    return nullptr;
}

// Gives a null rectangle both for an unknown item and for one that did not fit. The cast serves
// the lookup alone, as the list holds non-const pointers.
QRect ToolStrip::ItemBounds(const ToolStripItem* item) const {
    const qsizetype index = items.indexOf(const_cast<ToolStripItem*>(item));
    return index < 0 ? QRect() : bounds[index];
}

void ToolStrip::SetGripVisible(bool visible) {
    gripVisible = visible;
    LayoutItems();
    update();
}

QRect ToolStrip::GripRectangle() const {
    if (!gripVisible)
        return {};
    // Starts two pixels left of the padding. With the 6 px grip and the 1 px gap, the first item's
    // margin then begins at padding.left() + 5.
    return {padding.left() - 2, padding.top(), kGripWidth,
            height() - padding.top() - padding.bottom()};
}

QSize ToolStrip::sizeHint() const { return {200, preferredHeight}; }

// Places items from left to right and rebuilds `bounds` from scratch, with one entry per item.
void ToolStrip::LayoutItems() {
    bounds.clear();
    const QRect display = rect().marginsRemoved(padding);
    int x = gripVisible ? GripRectangle().right() + 1 + kGripGap : display.left();
    for (ToolStripItem* item : items) {
        const QMargins m = item->Margin();
        const QSize s = item->LayoutSize();
        // Centres the item together with its margins. In a display 25 high, an item of 20 with
        // margins 1 and 2 gets (25 - 23) / 2 + 1 = 2 px above it; an odd pixel goes below.
        const int y = display.top() + (display.height() - (s.height() + m.top() + m.bottom())) / 2 +
                      m.top();
        // When an item is left out, x does not advance, so a narrower item after it can still take
        // the free room.
        QRect r(x + m.left(), y, s.width(), s.height());
        // Without an overflow button an item that does not fit is simply not shown.
        if (r.right() > display.right())
            r = QRect();
        else
            x = r.right() + 1 + m.right();
        // Appended for items without room too; otherwise the indices of `items` and `bounds` would
        // drift apart.
        bounds.append(r);
        // A hosted widget paints itself, so it has to be moved, shown and hidden along with its
        // slot.
        if (QWidget* control = item->Control()) {
            control->setVisible(!r.isEmpty());
            if (!r.isEmpty())
                control->setGeometry(r);
        }
    }
}

ItemInfo ToolStrip::InfoOf(const ToolStripItem* item) const {
    ItemInfo info;
    info.kind = item->Kind();
    info.strip = StripKind::ToolStrip;
    info.size = ItemBounds(item).size();
    info.selected = hot == item || droppedDown == item;
    // Dragging off a pressed item drops the pressed look and returning restores it, matching what
    // a release would do. An item whose menu is open stays selected and pressed while the pointer
    // is in the menu.
    info.pressed = (pressed == item && hot == item) || droppedDown == item;
    info.checked = item->Checked();
    info.enabled = item->Enabled();
    info.displayStyle = item->Style();
    info.pointerInside = hot == item;
    info.rightToLeft = layoutDirection() == Qt::RightToLeft;
    return info;
}

void ToolStrip::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // Without a renderer the items are not drawn, just the window background.
    if (!renderer) {
        g.fillRect(rect(), palette().window());
        return;
    }
    const StripInfo strip{StripKind::ToolStrip, size(), layoutDirection() == Qt::RightToLeft};
    renderer->OnRenderToolStripBackground(g, strip);
    if (gripVisible)
        renderer->OnRenderGrip(g, GripRectangle(), Qt::Horizontal);
    for (qsizetype i = 0; i < items.size(); ++i)
        if (!bounds[i].isEmpty())
            PaintItem(g, items[i], bounds[i]);
    // Drawn last, so the border lies over the items.
    renderer->OnRenderToolStripBorder(g, strip, QRect());
}

// Needs a renderer, which paintEvent has checked. The origin moves to the item's corner, so
// pictures and arrows are placed relative to the item; the save and restore keep that shift from
// reaching the next one.
void ToolStrip::PaintItem(QPainter& g, const ToolStripItem* item, const QRect& r) const {
    const ItemInfo info = InfoOf(item);
    g.save();
    g.translate(r.topLeft());
    switch (item->Kind()) {
    case ItemKind::Button: {
        renderer->OnRenderButtonBackground(g, info);
        // In a button 23 px wide the picture starts at (23 - 16) / 2 = 3.
        const QRect image(QPoint((r.width() - kImageSize.width()) / 2,
                                 (r.height() - kImageSize.height()) / 2),
                          kImageSize);
        renderer->OnRenderItemImage(g, ImageArgs{info, item->Image(), image});
        break;
    }
    case ItemKind::DropDownButton: {
        renderer->OnRenderDropDownButtonBackground(g, info);
        // Picture on the left, the arrow in the room that is left on the right.
        const int imageX = 2;
        const QRect image(QPoint(imageX, (r.height() - kImageSize.height()) / 2), kImageSize);
        renderer->OnRenderItemImage(g, ImageArgs{info, item->Image(), image});
        // 2 + 16 + 1 = 19, so in a button 29 px wide the arrow gets 29 - 19 - 1 = 9 px.
        const int arrowX = imageX + kImageSize.width() + 1;
        const QRect arrow(arrowX, 0, r.width() - arrowX - 1, r.height());
        renderer->OnRenderArrow(g, ArrowArgs{info, arrow, ArrowDirection::Down});
        break;
    }
    case ItemKind::Separator:
        renderer->OnRenderSeparator(g, SeparatorArgs{info, r, true});
        break;
    default:
        break; // hosted controls paint themselves
    }
    g.restore();
}

void ToolStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutItems();
}

void ToolStrip::SetHot(ToolStripItem* item) {
    // Moves arrive in a stream; without this test each one would repaint the strip.
    if (hot == item)
        return;
    hot = item;
    update();
}

void ToolStrip::mouseMoveEvent(QMouseEvent* event) {
    ToolStripItem* item = ItemAt(event->position().toPoint());
    // Disabled items and hosted controls clear the highlight instead of taking it.
    SetHot(item && item->Enabled() && !item->Control() ? item : nullptr);
    QWidget::mouseMoveEvent(event);
}

void ToolStrip::mousePressEvent(QMouseEvent* event) {
    ToolStripItem* item = ItemAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !item || !item->Enabled() || item->Control() ||
        item->Kind() == ItemKind::Separator) {
        // QWidget's handler ignores the press, so it goes on to the parent widget. A press on a
        // clickable item ends in this method.
        QWidget::mousePressEvent(event);
        return;
    }
    SetHot(item);
    // The menu opens on the press and `pressed` stays unset, so the release that follows is no
    // click. A drop-down button without a menu acts as a plain button.
    if (item->Kind() == ItemKind::DropDownButton && item->DropDown()) {
        OpenDropDown(item);
        return;
    }
    pressed = item;
    update();
}

// A click needs a left release over the item that was pressed. The release of any button clears
// `pressed`, so letting go of the right one while the left is held cancels the click.
void ToolStrip::mouseReleaseEvent(QMouseEvent* event) {
    ToolStripItem* item = pressed;
    // Cleared before PerformClick, so handlers of the click find no item still held down.
    pressed = nullptr;
    update();
    if (event->button() == Qt::LeftButton && item && ItemAt(event->position().toPoint()) == item)
        item->PerformClick();
    QWidget::mouseReleaseEvent(event);
}

void ToolStrip::leaveEvent(QEvent* event) {
    SetHot(nullptr);
    QWidget::leaveEvent(event);
}

// The item must have a menu, as mousePressEvent has checked. popup() returns at once, so the
// dropped-down state is ended by the menu's aboutToHide signal.
void ToolStrip::OpenDropDown(ToolStripItem* item) {
    QMenu* menu = item->DropDown();
    // A press that would drag the strip must not hold the mouse while the menu is open.
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    droppedDown = item;
    update();
    const QRect r = ItemBounds(item);
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
        // The connection serves one opening; without this, handlers would pile up with each new
        // one.
        disconnect(menu, &QMenu::aboutToHide, this, nullptr);
        droppedDown = nullptr;
        // The pointer may be anywhere when the menu closes; the next move over the strip sets the
        // hot item again.
        SetHot(nullptr);
        update();
    });
    // bottomLeft() is the last pixel row inside the item, so one more puts the menu directly below
    // it.
    menu->popup(mapToGlobal(r.bottomLeft() + QPoint(0, 1)));
}

// Items are not widgets, so the strip answers tooltip requests for them. Qt hides the tip once the
// pointer leaves the rectangle passed along, which lets the neighbouring item show its own.
bool ToolStrip::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const ToolStripItem* item = ItemAt(help->pos());
        if (item && !item->ToolTipText().isEmpty())
            QToolTip::showText(help->globalPos(), item->ToolTipText(), this, ItemBounds(item));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

} // namespace capture
