#pragma once

#include "platform/forms/RibbonLabeledItem.h"

class QLineEdit;

namespace platform::forms {

// A ribbon text box. It holds one text (TextBoxText); while in edit mode the user changes it.
// EditTextChanged follows each change the user makes, TextBoxTextChanged each change made by
// SetTextBoxText. Leaving edit mode by Return or by the focus moving away first asks EditEnding,
// whose handlers may cancel it; EndEdit leaves it without asking.
class RibbonTextBox : public RibbonLabeledItem {
    Q_OBJECT

public:
    explicit RibbonTextBox(QWidget* parent = nullptr);

    QString TextBoxText() const;
    void SetTextBoxText(const QString& text);
    // The text as typed so far.
    QString GetInputText() const;

    void SetHintText(const QString& hint);
    QString HintText() const { return hint_; }
    void SetShowHint(bool show);
    bool ShowHint() const { return showHint_; }

    void StartEdit();
    void EndEdit();
    bool IsEditing() const { return editing_; }

    QLineEdit* Edit() const { return edit_; }

signals:
    void EditTextChanged(const QString& text);
    void TextBoxTextChanged(const QString& text);
    // Set *cancel to keep the box in edit mode.
    void EditEnding(bool* cancel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RequestEndEdit();
    void UpdateHint();

    QLineEdit* edit_;
    QString hint_;
    bool showHint_ = false;
    bool editing_ = false;
};

} // namespace platform::forms
