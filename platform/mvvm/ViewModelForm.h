#pragma once

#include "platform/forms/Form.h"
#include "platform/mvvm/BindingSource.h"
#include "platform/mvvm/CommandManager.h"
#include "platform/mvvm/ViewModelBase.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform::mvvm {

// A window that is the view of a TViewModel: the form makes one view model (constructor without
// arguments) before its own constructor goes on, and owns it.
//
// Attaching happens in a second step, once the window's own InitializeComponent has built its
// controls (a base constructor cannot reach them): the derived constructor ends with
// AttachViewModel(). The first show attaches too, for a window that does not. Attaching points
// viewModelBindingSource at the view model, lets commandManager watch it, runs OnSetViewModel
// and reads the command states.
//
// The view model's OnLoad runs at the first show, before the window is on screen; its OnClosed
// runs after the window has closed.
template <typename TViewModel, typename TBase = platform::forms::Form> class ViewModelForm : public TBase {
    static_assert(std::is_base_of_v<platform::forms::Form, TBase>, "the base must be a Form");
    static_assert(std::is_base_of_v<ObservableObject, TViewModel>, "the view model must be observable");

public:
    template <typename... Args>
    explicit ViewModelForm(Args&&... args)
        : TBase(std::forward<Args>(args)...), viewModel_(std::make_unique<TViewModel>()) {}

    // A window destroyed while open still closes its view model, so that what the view model
    // holds (a device, a timer) is let go; by then it has no view to reach.
    ~ViewModelForm() override {
        if constexpr (std::is_base_of_v<ViewModelBase, TViewModel>) {
            if (loaded_ && !closed_ && viewModel_) {
                viewModel_->SetView(nullptr);
                viewModel_->OnClosed();
            }
        }
    }

    TViewModel* ViewModel() const { return viewModel_.get(); }
    // Replaces the view model with one the form takes over, and attaches it.
    void SetViewModel(std::unique_ptr<TViewModel> viewModel) {
        if (!viewModel)
            return;
        viewModel_ = std::move(viewModel);
        attached_ = false;
        AttachViewModel();
    }

protected:
    // Idempotent for the same view model.
    void AttachViewModel() {
        if (attached_ || !viewModel_)
            return;
        attached_ = true;
        if constexpr (std::is_base_of_v<ViewModelBase, TViewModel>)
            viewModel_->SetView(this);
        viewModelBindingSource.SetDataSource(viewModel_.get());
        commandManager.Watch(viewModel_.get());
        OnSetViewModel();
        commandManager.Refresh();
    }

    // Runs when a view model has been attached; overrides call the base first.
    virtual void OnSetViewModel() {}
    // Runs at the first show, before the window is on screen; overrides call the base first.
    virtual void OnLoad() {
        if constexpr (std::is_base_of_v<ViewModelBase, TViewModel>)
            viewModel_->OnLoad();
    }

    // Runs when the window is asked to close, before the close is accepted; overrides call the
    // base first and stop when it refused (ignored the event). OnClosed follows an accepted one.
    virtual void OnClosing(QCloseEvent* event) { event->accept(); }

    void closeEvent(QCloseEvent* event) override {
        OnClosing(event);
        if (!event->isAccepted())
            return;
        TBase::closeEvent(event);
    }

    void OnClosed() override {
        TBase::OnClosed();
        closed_ = true;
        if constexpr (std::is_base_of_v<ViewModelBase, TViewModel>)
            viewModel_->OnClosed();
    }

    void showEvent(QShowEvent* event) override {
        if (!loaded_ && !event->spontaneous()) {
            loaded_ = true;
            AttachViewModel();
            OnLoad();
        }
        TBase::showEvent(event);
    }

private:
    // Declared before the members that refer to it, so that it is destroyed after them.
    std::unique_ptr<TViewModel> viewModel_;

protected:
    BindingSource viewModelBindingSource;
    CommandManager commandManager;

private:
    bool attached_ = false;
    bool loaded_ = false;
    bool closed_ = false;
};

} // namespace platform::mvvm
