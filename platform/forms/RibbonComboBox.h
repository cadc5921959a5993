#pragma once

#include "platform/forms/RibbonLabeledItem.h"

class QComboBox;

namespace platform::forms {

// A ribbon drop-down list with an optional label. Read-only lists take no typed text.
class RibbonComboBox : public RibbonLabeledItem {
    Q_OBJECT

public:
    explicit RibbonComboBox(QWidget* parent = nullptr);

    QComboBox* ComboBox() const { return combo_; }

    void SetReadOnly(bool readOnly);
    bool ReadOnly() const;

    int SelectedIndex() const;
    void SetSelectedIndex(int index);

signals:
    void SelectedIndexChanged(int index);

private:
    QComboBox* combo_;
};

} // namespace platform::forms
