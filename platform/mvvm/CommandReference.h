#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace platform::mvvm {

class BindingSource;
class CommandBase;

// A command named by the view-model property that gives it, looked up on whatever view model the
// binding source points at, so a form can bind its buttons before its view model is attached.
struct CommandReference {
    BindingSource* source = nullptr;
    QString propertyName;
    std::function<CommandBase*(QObject* viewModel)> resolve;

    // For a view-model member function that returns the command: &WebcamViewModel::CommandStop.
    template <typename TViewModel, typename TCommand>
    static CommandReference To(BindingSource& source, QString propertyName,
                               TCommand* (TViewModel::*getter)()) {
        return {&source, std::move(propertyName), [getter](QObject* viewModel) -> CommandBase* {
                    auto* typed = dynamic_cast<TViewModel*>(viewModel);
                    return typed ? (typed->*getter)() : nullptr;
                }};
    }
};

} // namespace platform::mvvm
