#pragma once

#include "platform/mvvm/ObservableObject.h"

#include <QPointer>
#include <QWidget>
#include <optional>

namespace platform::forms {
class MessageHelper;
}

namespace platform::mvvm {

// A view model with the life of its window: loaded when the window loads, closed after it has
// closed. Overrides call the base first.
class ViewModelBase : public ObservableObject {
    Q_OBJECT
public:
    using ObservableObject::ObservableObject;

    virtual void OnLoad() {}
    virtual void OnClosed() {}

    // Shows the view modelessly; nothing without a view.
    void Show();
    // Closes the view; with a result, a view that is a Form ends with OK (true) or Cancel.
    void Close(std::optional<bool> result = std::nullopt);
    QWidget* GetView() const { return view_; }
    // Set by the view when the view model is attached.
    void SetView(QWidget* view) { view_ = view; }

    // Where the view model's errors, notes and questions go; the message boxes unless replaced.
    forms::MessageHelper& Messages() const;
    void SetMessages(forms::MessageHelper* messages) { messages_ = messages; }

private:
    QPointer<QWidget> view_;
    forms::MessageHelper* messages_ = nullptr;
};

} // namespace platform::mvvm
