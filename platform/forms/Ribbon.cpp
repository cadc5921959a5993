/*
 * Lays out and paints the ribbon by hand, with the same rectangle helpers serving both painting
 * and hit testing, so that a click lands on what is drawn. Tab headers are not widgets; they are
 * measured and drawn from each tab's text, while the active tab's page is a widget placed below
 * the tab row. Relayout() positions the tab-row area and that page, and runs again on resizes,
 * layout requests and changes to the tabs or items.
 */
#include "platform/forms/Ribbon.h"

#include "platform/forms/RibbonApplicationMenu.h"
#include "platform/forms/RibbonFontFit.h"
#include "platform/forms/RibbonTab.h"
#include "platform/forms/RibbonThemeManager.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform::forms {

namespace {
constexpr int kHeaderPadding = 10;
constexpr int kApplicationButtonMinWidth = 46;
constexpr int kTabRowItemHeight = 22;
} // namespace

Ribbon::Ribbon(QWidget* parent)
    : QWidget(parent), applicationMenu_(new RibbonApplicationMenu(this)), tabRowArea_(new QWidget(this)),
      tabRowLayout_(new QHBoxLayout(tabRowArea_)) {
    tabRowLayout_->setContentsMargins(0, 0, 0, 0);
    tabRowLayout_->setSpacing(3);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    Relayout();
}

void Ribbon::SetCaptionBarVisible(bool visible) {
    captionBarVisible_ = visible;
    // The height is fixed, so it has to be set again here: 115 + 24 = 139 with the caption bar,
    // 115 without.
    setFixedHeight(sizeHint().height());
    Relayout();
}

void Ribbon::SetTabSpacing(int spacing) {
    tabSpacing_ = std::max(0, spacing);
    Relayout();
}

RibbonTab* Ribbon::AddTab(const QString& text) {
    auto* tab = new RibbonTab(text, this);
    // The tab must be in the list before SetActiveTab(), which ignores tabs it does not find
    // there. For the first tab, ActiveTabChanged is therefore emitted before the caller has the
    // pointer.
    tabs_.append(tab);
    connect(tab, &RibbonTab::TextChanged, this, &Ribbon::Relayout);
    if (!active_)
        SetActiveTab(tab);
    else
        tab->hide();
    Relayout();
    return tab;
}

void Ribbon::SetActiveTab(RibbonTab* tab) {
    if (!tabs_.contains(tab) || tab == active_)
        return;
    if (active_)
        active_->hide();
    active_ = tab;
    // Relayout() keeps only the active page's geometry current, so a page that was hidden during a
    // resize has to be placed before it is shown.
    active_->setGeometry(PageRect());
    active_->show();
    update();
    emit ActiveTabChanged(tab);
}

QRect Ribbon::ApplicationButtonRect() const {
    const int width = std::max(kApplicationButtonMinWidth,
                               fontMetrics().horizontalAdvance(applicationMenu_->Caption()) + 20);
    return QRect(2, TabRowTop() + 1, width, kTabRowHeight - 1);
}

QRect Ribbon::TabHeaderRect(const RibbonTab* tab) const {
    // With a 46-pixel application button and a spacing of 6, the first header starts at 2 + 46 + 6
    // = 54; if its text is 30 wide, the header takes 50 and the next one starts at 110.
    int x = ApplicationButtonRect().right() + 1 + tabSpacing_;
    const QFontMetrics fm(TabFont());
    for (RibbonTab* t : tabs_) {
        const int w = fm.horizontalAdvance(t->Text()) + 2 * kHeaderPadding;
        if (t == tab)
            return QRect(x, TabRowTop() + 2, w, kTabRowHeight - 2);
        x += w + tabSpacing_;
    }
    return {};
}

QFont Ribbon::TabFont() const {
    return RibbonFontFit(font(), kTabRowHeight - 4);
}

QRect Ribbon::PageRect() const {
    // Both caption-bar states leave a page 91 pixels high: 139 - 48 or 115 - 24.
    const int top = TabRowTop() + kTabRowHeight;
    return QRect(0, top, width(), height() - top);
}

void Ribbon::AddTabRowItem(QWidget* item) {
    if (!item)
        return;
    tabRowLayout_->addWidget(item);
    // The item is shown before Relayout() because a layout leaves hidden widgets out of the size
    // hint read there.
    item->show();
    Relayout();
}

void Ribbon::Relayout() {
    const QSize area = tabRowLayout_->sizeHint();
    tabRowArea_->setGeometry(width() - area.width() - 4,
                             TabRowTop() + (kTabRowHeight - kTabRowItemHeight) / 2, area.width(),
                             kTabRowItemHeight);
    if (active_)
        active_->setGeometry(PageRect());
    update();
}

QSize Ribbon::sizeHint() const {
    return {400, kHeight + (captionBarVisible_ ? kCaptionBarHeight : 0)};
}

QSize Ribbon::minimumSizeHint() const {
    // Width 0 lets the window become narrower than the preferred 400.
    return {0, sizeHint().height()};
}

void Ribbon::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Relayout();
}

bool Ribbon::event(QEvent* event) {
    // The ribbon itself has no layout, so Qt posts it this request when the tab-row area's size
    // needs change; Relayout() then fits the area to its items.
    if (event->type() == QEvent::LayoutRequest)
        Relayout();
    return QWidget::event(event);
}

void Ribbon::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    if (ApplicationButtonRect().contains(at)) {
        // bottomLeft() is still inside the button, so one pixel more puts the menu just below it.
        applicationMenu_->popup(mapToGlobal(ApplicationButtonRect().bottomLeft() + QPoint(0, 1)));
        return;
    }
    for (RibbonTab* tab : tabs_)
        if (TabHeaderRect(tab).contains(at)) {
            SetActiveTab(tab);
            return;
        }
    QWidget::mousePressEvent(event);
}

void Ribbon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const RibbonColorTable& t = RibbonThemeManager::ColorTable();
    p.fillRect(rect(), t.TabRowBackground);
    if (captionBarVisible_) {
        p.fillRect(QRect(0, 0, width(), kCaptionBarHeight), t.FormBackground);
        p.setPen(t.Text);
        p.drawText(QRect(0, 0, width(), kCaptionBarHeight), Qt::AlignCenter, window()->windowTitle());
    }
    const QRect page = PageRect();
    QLinearGradient fill(0, page.top(), 0, page.bottom());
    fill.setColorAt(0, t.TabActiveBackground);
    fill.setColorAt(1, t.PanelBackgroundBottom);
    p.fillRect(page, fill);
    p.setPen(t.BorderSet.Border);
    p.drawLine(0, page.top(), width(), page.top());
    p.drawLine(0, height() - 1, width(), height() - 1);

    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(TabFont());
    // The application button.
    const QRect app = ApplicationButtonRect();
    QPainterPath appPath;
    appPath.addRoundedRect(QRectF(app).adjusted(0.5, 0.5, -0.5, 0.5), 3, 3);
    p.fillPath(appPath, t.BorderSet.Border);
    p.setPen(Qt::white);
    p.drawText(app, Qt::AlignCenter, applicationMenu_->Caption());

    // Tab headers: the active one joins its page.
    for (RibbonTab* tab : tabs_) {
        const QRect r = TabHeaderRect(tab);
        if (tab == active_) {
            QPainterPath path;
            // The bottom reaches one pixel into the page, so the fill covers the page's top line
            // drawn earlier; the path stays open below, so the outline adds no line there.
            const QRectF f = QRectF(r).adjusted(0.5, 0.5, -0.5, 1);
            path.moveTo(f.bottomLeft());
            path.lineTo(f.left(), f.top() + 3);
            path.quadTo(f.topLeft(), QPointF(f.left() + 3, f.top()));
            path.lineTo(f.right() - 3, f.top());
            path.quadTo(f.topRight(), QPointF(f.right(), f.top() + 3));
            path.lineTo(f.bottomRight());
            p.fillPath(path, t.TabActiveBackground);
            p.setPen(t.BorderSet.Border);
            p.drawPath(path);
        }
        p.setPen(t.Text);
        p.drawText(r, Qt::AlignCenter, tab->Text());
    }
}

} // namespace platform::forms
