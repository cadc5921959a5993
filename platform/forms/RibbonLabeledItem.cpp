/*
 * Lays a label and a caller-supplied edit widget in one row of fixed height. Each setter that can
 * change the width calls adjustSize, as the fixed size policy makes the size hint decide the
 * item's width.
 */
#include "platform/forms/RibbonLabeledItem.h"

#include <QHBoxLayout>
#include <QLabel>

namespace platform::forms {

RibbonLabeledItem::RibbonLabeledItem(QWidget* edit, QWidget* parent)
    : QWidget(parent), layout_(new QHBoxLayout(this)), label_(new QLabel(this)), edit_(edit) {
    layout_->setContentsMargins(2, 0, 2, 0);
    layout_->setSpacing(4);
    layout_->addWidget(label_);
    // Also makes the edit widget a child of this item.
    layout_->addWidget(edit_);
    // Hidden widgets take no room, so the edit part starts at the left margin.
    label_->hide();
    edit_->setFixedHeight(kHeight - 2);
    SetTextBoxWidth(100);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedHeight(kHeight);
}

QString RibbonLabeledItem::LabelText() const {
    return label_->text();
}

void RibbonLabeledItem::SetLabelText(const QString& text) {
    label_->setText(text);
    adjustSize();
}

void RibbonLabeledItem::SetLabelVisible(bool visible) {
    labelVisible_ = visible;
    label_->setVisible(visible);
    adjustSize();
}

int RibbonLabeledItem::TextBoxWidth() const {
    // setFixedWidth sets the minimum too, so this is right even before the first layout.
    return edit_->minimumWidth();
}

void RibbonLabeledItem::SetTextBoxWidth(int width) {
    edit_->setFixedWidth(width);
    adjustSize();
}

} // namespace platform::forms
