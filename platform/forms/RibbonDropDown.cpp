/*
 * Shows a column of widgets in a pop-up frame. AddItem takes each widget as a child and prepares
 * ribbon buttons as list entries, and Popup sizes, places and shows the frame.
 */
#include "platform/forms/RibbonDropDown.h"

#include "platform/forms/RibbonButton.h"
#include "platform/forms/RibbonThemeManager.h"

#include <QPainter>
#include <QVBoxLayout>

namespace platform::forms {

RibbonDropDown::RibbonDropDown(QWidget* owner) : QFrame(owner, Qt::Popup), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(0);
}

void RibbonDropDown::AddItem(QWidget* item) {
    if (!item)
        return;
    item->setParent(this);
    layout_->addWidget(item);
    items_.append(item);
    // Other widgets, such as a text box, get no hide connection, so a click in them leaves the
    // list open.
    if (auto* button = qobject_cast<RibbonButton*>(item)) {
        button->SetMaxSizeMode(RibbonElementSizeMode::Medium);
        button->SetSizeMode(RibbonElementSizeMode::Medium);
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed); // one width for all entries
        // Connected before anyone else's handler: the list is gone before the entry's command runs.
        connect(button, &QAbstractButton::clicked, this, &QWidget::hide);
    }
    adjustSize();
}

void RibbonDropDown::Popup(QWidget* owner) {
    adjustSize();
    // The point (0, height) is just below the owner's last row. Without an owner the list opens at
    // the global origin.
    const QPoint at = owner ? owner->mapToGlobal(QPoint(0, owner->height())) : QPoint();
    move(at);
    show();
}

void RibbonDropDown::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const RibbonColorTable& t = RibbonThemeManager::ColorTable();
    p.fillRect(rect(), t.PanelBackgroundTop);
    // Starts at 2 to line up with the layout's margin.
    p.fillRect(QRect(2, 2, 22, height() - 4), t.FormBackground); // image column
    p.setPen(t.BorderSet.Border);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace platform::forms
