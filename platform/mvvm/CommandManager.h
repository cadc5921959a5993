#pragma once

#include "platform/mvvm/CommandReference.h"
#include "platform/mvvm/UICommand.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <vector>

namespace platform::mvvm {

class ObservableObject;

// Ties a form's buttons (QAbstractButton) and menu entries (QAction) to commands: a click runs
// the command with the component's Tag (ComponentTag) as parameter, and the component is enabled
// while the command's enable test holds. The test is re-read when a watched view model announces
// a property change or a command its enable change: many notices in one turn of the event loop
// give one re-read in the next. Other components are only listed.
class CommandManager : public QObject {
    Q_OBJECT
public:
    explicit CommandManager(QObject* parent = nullptr);
    ~CommandManager() override;

    void SetCommand(QObject* component, CommandBase* command);
    // Resolved on the reference's binding source now and whenever its view model changes.
    void SetCommand(QObject* component, const CommandReference& reference);

    // The live pairs, in binding order; a pair goes when its component or command is destroyed.
    std::vector<CommandBinding> Bindings() const;

    // Re-read enable states on this view model's property changes. Commands made by a view model
    // (their QObject parent) have it watched when they are bound.
    void Watch(ObservableObject* viewModel);

    // Re-read enable states now.
    void RefreshStates();
    // Re-read enable states and the key combinations shown on menu entries now.
    void Refresh();
    // One RefreshStates in the next turn of the event loop, however often this is called.
    void ScheduleRefresh();

private:
    struct Entry {
        QPointer<QObject> component;
        CommandBase* command = nullptr;
        // The command as QObject when it is one, so that its destruction is noticed.
        QPointer<QObject> commandObject;
        bool commandIsObject = false;
        CommandReference reference;
    };

    void Attach(Entry& entry, CommandBase* command);
    void Run(QObject* component);
    bool Live(const Entry& entry) const;
    void ResolveReferences(const BindingSource* source);

    std::vector<Entry> entries_;
    QList<QPointer<ObservableObject>> watched_;
    QList<const BindingSource*> sources_;
    bool refreshPending_ = false;
};

} // namespace platform::mvvm
