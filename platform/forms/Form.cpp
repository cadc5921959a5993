#include "platform/forms/Form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>

namespace platform::forms {

Form::Form(QWidget* parent, Qt::WindowFlags flags) : QWidget(parent, flags | Qt::Window) {}

Form::~Form() {
    // A form destroyed inside its own modal run ends that run.
    if (loop_)
        loop_->quit();
}

void Form::Retire(std::initializer_list<QObject*> owned) {
    const auto silence = [](QObject* object) {
        object->blockSignals(true);
        for (QObject* child : object->findChildren<QObject*>())
            child->blockSignals(true);
    };
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
    for (QObject* object : owned)
        if (object)
            silence(object);
    hide();
}

platform::forms::DialogResult Form::ShowDialog() {
    if (loop_)
        return platform::forms::DialogResult::None;
    result_ = platform::forms::DialogResult::None;
    const Qt::WindowModality previous = windowModality();
    const bool wasVisible = isVisible();
    if (wasVisible)
        hide(); // modality only takes effect on a fresh show
    // Modal to its owner chain only. Application modality would also block every window this
    // program has or opens meanwhile, the tray icon's among them, for as long as the form runs,
    // even forgotten behind other windows. A form without an owner blocks nothing; the run still
    // returns only when the form closes, and it is the innermost run QApplication reports.
    setWindowModality(Qt::WindowModal);

    QEventLoop loop;
    platform::forms::DialogResult runResult = platform::forms::DialogResult::None;
    loop_ = &loop;
    runResult_ = &runResult;
    QPointer<Form> self(this);
    show();
    loop.exec(QEventLoop::DialogExec);
    if (!self)
        return runResult == platform::forms::DialogResult::None ? platform::forms::DialogResult::Cancel
                                                                : runResult;
    loop_ = nullptr;
    runResult_ = nullptr;
    setWindowModality(previous);
    return result_;
}

void Form::StoreResult(platform::forms::DialogResult result) {
    result_ = result;
    if (runResult_)
        *runResult_ = result;
}

void Form::SetDialogResult(platform::forms::DialogResult result) {
    StoreResult(result);
    if (loop_ && result != platform::forms::DialogResult::None)
        close();
}

void Form::Close() {
    close();
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_ || event->spontaneous())
        return;
    shownOnce_ = true;
    QMetaObject::invokeMethod(
        this, [this] { OnShown(); }, Qt::QueuedConnection);
}

void Form::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (!event->isAccepted())
        return;
    if (loop_ && result_ == platform::forms::DialogResult::None)
        StoreResult(platform::forms::DialogResult::Cancel);
    OnClosed();
    emit Closed();
    if (loop_)
        loop_->quit();
}

void Form::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!enter || modifiers != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A focused button that let the key through is still the one the user means.
    if (auto* focused = qobject_cast<QPushButton*>(focusWidget());
        focused && focused->window() == this && focused->isVisible()) {
        if (focused->isEnabled())
            focused->click();
        return;
    }
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isDefault() && button->window() == this && button->isVisible()) {
            if (button->isEnabled())
                button->click();
            return;
        }
    }
    event->ignore();
}

} // namespace platform::forms
