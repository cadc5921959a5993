#include "platform/forms/DialogHelper.h"

#include "platform/forms/Form.h"
#include "platform/mvvm/ViewModelBase.h"

#include <QWindow>

namespace platform::forms {

bool DialogHelper::ShowDialog(Form& dialog, const mvvm::ViewModelBase* owner) {
    QWidget* view = owner ? owner->GetView() : nullptr;
    if (view && !dialog.parentWidget()) {
        // A transient parent keeps the dialog above its owner without making the owner own it:
        // the caller disposes the dialog after the run.
        dialog.winId();
        if (QWindow* window = dialog.windowHandle(); window && view->window()->windowHandle())
            window->setTransientParent(view->window()->windowHandle());
    }
    return dialog.ShowDialog() == DialogResult::OK;
}

} // namespace platform::forms
