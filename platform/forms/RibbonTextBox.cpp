#include "platform/forms/RibbonTextBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

namespace platform::forms {

RibbonTextBox::RibbonTextBox(QWidget* parent) : RibbonLabeledItem(new QLineEdit, parent) {
    edit_ = findChild<QLineEdit*>();
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textEdited, this, &RibbonTextBox::EditTextChanged);
    connect(edit_, &QLineEdit::returnPressed, this, &RibbonTextBox::RequestEndEdit);
}

QString RibbonTextBox::TextBoxText() const {
    return edit_->text();
}

void RibbonTextBox::SetTextBoxText(const QString& text) {
    if (text == edit_->text())
        return;
    {
        const QSignalBlocker quiet(edit_);
        edit_->setText(text);
    }
    emit TextBoxTextChanged(text);
}

QString RibbonTextBox::GetInputText() const {
    return edit_->text();
}

void RibbonTextBox::SetHintText(const QString& hint) {
    hint_ = hint;
    UpdateHint();
}

void RibbonTextBox::SetShowHint(bool show) {
    showHint_ = show;
    UpdateHint();
}

void RibbonTextBox::UpdateHint() {
    edit_->setPlaceholderText(showHint_ ? hint_ : QString());
}

void RibbonTextBox::StartEdit() {
    editing_ = true;
    edit_->setFocus(Qt::OtherFocusReason);
}

void RibbonTextBox::EndEdit() {
    editing_ = false;
}

void RibbonTextBox::RequestEndEdit() {
    if (!editing_)
        return;
    bool cancel = false;
    emit EditEnding(&cancel);
    if (!cancel)
        EndEdit();
}

bool RibbonTextBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_) {
        if (event->type() == QEvent::FocusIn)
            editing_ = true;
        else if (event->type() == QEvent::FocusOut)
            RequestEndEdit();
    }
    return RibbonLabeledItem::eventFilter(watched, event);
}

} // namespace platform::forms
