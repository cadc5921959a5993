/*
 * Stacks header, content and button bar without gaps and turns the ways of ending the dialog into
 * one result. OK, Cancel and Escape all lead to Finish, which sets the result and closes the
 * window by the route that suits how it was opened.
 */
#include "platform/forms/RibbonDialogForm.h"

#include "platform/forms/DialogButtonBar.h"
#include "platform/forms/DialogHeader.h"
#include "platform/forms/RibbonContentPanel.h"
#include "platform/forms/RibbonStyledButton.h"
#include "platform/forms/RibbonThemeManager.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace platform::forms {

RibbonDialogForm::RibbonDialogForm(QWidget* parent)
    : Form(parent, Qt::Dialog), header_(new DialogHeader(this)), content_(new RibbonContentPanel(this)),
      buttonBar_(new DialogButtonBar(this)) {
    setAutoFillBackground(true);
    RibbonThemeManager::ApplyTo(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header_);
    // The only part with a stretch factor, so extra height goes to the content.
    layout->addWidget(content_, 1);
    layout->addWidget(buttonBar_);
    // Queued, so that the window's own OK handler, connected after this one, runs while the
    // dialog is still open.
    connect(
        buttonBar_->OkButton(), &QAbstractButton::clicked, this,
        [this] { Finish(platform::forms::DialogResult::OK); }, Qt::QueuedConnection);
    // Direct, unlike OK: handlers connected to Cancel later run after Finish.
    connect(buttonBar_->CancelButton(), &QAbstractButton::clicked, this,
            [this] { Finish(platform::forms::DialogResult::Cancel); });
}

RibbonDialogForm::~RibbonDialogForm() = default;

void RibbonDialogForm::Finish(platform::forms::DialogResult result) {
    // Read first, because setting the result ends the modal run and the answer would be lost.
    const bool modal = IsRunningModal();
    SetDialogResult(result); // closes a modal run
    if (!modal)
        Close();
}

void RibbonDialogForm::keyPressEvent(QKeyEvent* event) {
    // Escape with a modifier, such as Shift, goes on to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Finish(platform::forms::DialogResult::Cancel);
        return;
    }
    Form::keyPressEvent(event);
}

} // namespace platform::forms
