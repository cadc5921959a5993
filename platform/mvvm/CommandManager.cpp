#include "platform/mvvm/CommandManager.h"

#include "platform/forms/KeysText.h"
#include "platform/forms/MenuEntry.h"
#include "platform/mvvm/BindingSource.h"
#include "platform/mvvm/CommandManagers.h"
#include "platform/mvvm/ComponentTag.h"
#include "platform/mvvm/DelegateCommand.h"
#include "platform/mvvm/ObservableObject.h"

#include <QAbstractButton>
#include <QAction>

namespace platform::mvvm {

CommandManager::CommandManager(QObject* parent) : QObject(parent) {
    CommandManagers::Add(this);
}

CommandManager::~CommandManager() {
    CommandManagers::Remove(this);
}

bool CommandManager::Live(const Entry& entry) const {
    return entry.component && entry.command && (!entry.commandIsObject || entry.commandObject);
}

void CommandManager::SetCommand(QObject* component, CommandBase* command) {
    if (!component)
        return;
    Entry entry;
    entry.component = component;
    Attach(entry, command);
    entries_.push_back(std::move(entry));
    if (auto* button = qobject_cast<QAbstractButton*>(component))
        connect(button, &QAbstractButton::clicked, this, [this, component] { Run(component); });
    else if (auto* action = qobject_cast<QAction*>(component))
        connect(action, &QAction::triggered, this, [this, component] { Run(component); });
    RefreshStates();
}

void CommandManager::SetCommand(QObject* component, const CommandReference& reference) {
    if (!component || !reference.source || !reference.resolve)
        return;
    const BindingSource* source = reference.source;
    SetCommand(component, reference.resolve(source->DataSource()));
    entries_.back().reference = reference;
    if (!sources_.contains(source)) {
        sources_.append(source);
        connect(source, &BindingSource::DataSourceChanged, this,
                [this, source] { ResolveReferences(source); });
        connect(source, &QObject::destroyed, this, [this, source] { sources_.removeAll(source); });
    }
}

void CommandManager::ResolveReferences(const BindingSource* source) {
    for (Entry& entry : entries_)
        if (entry.reference.source == source)
            Attach(entry, entry.reference.resolve(source->DataSource()));
    RefreshStates();
}

void CommandManager::Attach(Entry& entry, CommandBase* command) {
    entry.command = command;
    auto* object = dynamic_cast<QObject*>(command);
    entry.commandObject = object;
    entry.commandIsObject = object != nullptr;
    if (auto* delegate = qobject_cast<DelegateCommand*>(object)) {
        connect(delegate, &DelegateCommand::CanExecuteChanged, this, &CommandManager::ScheduleRefresh,
                Qt::UniqueConnection);
        if (auto* owner = qobject_cast<ObservableObject*>(delegate->parent()))
            Watch(owner);
    }
}

std::vector<CommandBinding> CommandManager::Bindings() const {
    std::vector<CommandBinding> bindings;
    for (const Entry& entry : entries_)
        if (Live(entry))
            bindings.push_back({entry.component.data(), entry.command});
    return bindings;
}

void CommandManager::Watch(ObservableObject* viewModel) {
    if (!viewModel)
        return;
    watched_.removeAll(nullptr);
    for (const auto& known : watched_)
        if (known == viewModel)
            return;
    watched_.append(viewModel);
    connect(viewModel, &ObservableObject::PropertyChanged, this, &CommandManager::ScheduleRefresh);
}

void CommandManager::ScheduleRefresh() {
    if (refreshPending_)
        return;
    refreshPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            refreshPending_ = false;
            RefreshStates();
        },
        Qt::QueuedConnection);
}

void CommandManager::RefreshStates() {
    for (const Entry& entry : entries_) {
        if (!entry.component)
            continue;
        const bool enabled = Live(entry) && entry.command->CanExecute();
        if (auto* button = qobject_cast<QAbstractButton*>(entry.component.data()))
            button->setEnabled(enabled);
        else if (auto* action = qobject_cast<QAction*>(entry.component.data()))
            action->setEnabled(enabled);
    }
}

void CommandManager::Refresh() {
    RefreshStates();
    for (const Entry& entry : entries_) {
        auto* action = qobject_cast<QAction*>(entry.component.data());
        const auto* command = Live(entry) ? dynamic_cast<const UICommand*>(entry.command) : nullptr;
        if (action && command)
            forms::MenuEntry::SetShortcutKeyDisplayString(
                action, forms::KeysText::ToDisplayString(command->EffectiveShortcut()));
    }
}

void CommandManager::Run(QObject* component) {
    // Copy first: the command may close the window and with it this manager's components.
    std::vector<CommandBase*> commands;
    for (const Entry& entry : entries_)
        if (entry.component == component && Live(entry))
            commands.push_back(entry.command);
    const QVariant tag = ComponentTag::Of(component);
    QPointer<CommandManager> self(this);
    for (CommandBase* command : commands) {
        if (!self)
            return;
        if (command->CanExecute())
            command->Execute(tag);
    }
}

} // namespace platform::mvvm
