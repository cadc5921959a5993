#include "platform/mvvm/ViewModelBase.h"

#include "platform/forms/Form.h"
#include "platform/forms/MessageHelper.h"

namespace platform::mvvm {

void ViewModelBase::Show() {
    if (view_)
        view_->show();
}

void ViewModelBase::Close(std::optional<bool> result) {
    if (!view_)
        return;
    auto* form = qobject_cast<forms::Form*>(view_.data());
    if (form && result) {
        // A modal form closes itself on its result; closing it again would close it twice.
        const bool closesItself = form->IsRunningModal();
        form->SetDialogResult(*result ? forms::DialogResult::OK : forms::DialogResult::Cancel);
        if (closesItself)
            return;
    }
    if (view_)
        view_->close();
}

forms::MessageHelper& ViewModelBase::Messages() const {
    return messages_ ? *messages_ : forms::MessageHelper::Default();
}

} // namespace platform::mvvm
