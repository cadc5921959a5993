/*
 * Puts a QComboBox into the edit part of a labelled ribbon item and passes on its index changes.
 */
#include "platform/forms/RibbonComboBox.h"

#include <QComboBox>

namespace platform::forms {

RibbonComboBox::RibbonComboBox(QWidget* parent) : RibbonLabeledItem(new QComboBox, parent) {
    // Works because the base constructor has already reparented the box through its layout.
    combo_ = findChild<QComboBox*>();
    combo_->setEditable(false);
    connect(combo_, &QComboBox::currentIndexChanged, this, &RibbonComboBox::SelectedIndexChanged);
}

void RibbonComboBox::SetReadOnly(bool readOnly) {
    combo_->setEditable(!readOnly);
}

bool RibbonComboBox::ReadOnly() const {
    return !combo_->isEditable();
}

int RibbonComboBox::SelectedIndex() const {
    return combo_->currentIndex();
}

void RibbonComboBox::SetSelectedIndex(int index) {
    // With three entries, 3 becomes -1 and clears the selection.
    combo_->setCurrentIndex(index < combo_->count() ? index : -1);
}

} // namespace platform::forms
