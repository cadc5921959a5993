#pragma once

namespace platform::mvvm {
class ViewModelBase;
}

namespace platform::forms {

class Form;

// Runs dialogs on behalf of view models, which know no windows of their own.
class DialogHelper {
public:
    // Runs the dialog modally over the owner view model's window (none: over no window); true
    // when it closed with OK.
    [[nodiscard]] static bool ShowDialog(Form& dialog, const mvvm::ViewModelBase* owner);
};

} // namespace platform::forms
