/*
 * Tests how commands of a view model reach buttons and menu entries, and how a window owns that
 * view model. A change notice from the view model marks its commands for a re-read, the event loop
 * performs it, and the manager passes the new state to the bound components; a click travels back
 * with the component's tag as argument. SwitchViewModel records runs, reads and lifecycle steps
 * for the tests to compare. SwitchWindow adds the window side: layout, binding through a source,
 * attachment and closing.
 */
#include "platform/forms/KeysText.h"
#include "platform/forms/MenuEntry.h"
#include "platform/mvvm/CommandManager.h"
#include "platform/mvvm/CommandManagers.h"
#include "platform/mvvm/CommandViewModel.h"
#include "platform/mvvm/ComponentTag.h"
#include "platform/mvvm/ViewModelForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <memory>

using platform::mvvm::CommandManager;
using platform::mvvm::CommandReference;
using platform::mvvm::ComponentTag;
using platform::mvvm::DelegateCommand;

namespace {

// A view model with one switch that enables its command, and a count of enable-test reads.
class SwitchViewModel : public platform::mvvm::CommandViewModel {
public:
    bool on = false;
    // Counts calls of the enable test, which lets a test tell one combined re-read from many or
    // from polling.
    int enableReads = 0;
    // The tag handed over by each run, in order.
    QList<QVariant> runs;
    QStringList lifecycle;
    QStringList* closedLog = nullptr; // outlives the view model

    // Announces the change under the name "On"; the command's enabled state is then re-read later,
    // not inside this call.
    void SetOn(bool value) { SetProperty(on, value, QStringLiteral("On")); }
    // Announces a property the enable test does not use, to add notices without changing the
    // outcome.
    void Touch() { RaisePropertyChanged(QStringLiteral("Other")); }

    // Safe to call repeatedly as an accessor: the first call creates the command and later ones
    // return the same object, so the lambdas are registered once.
    DelegateCommand* CommandRun() {
        return CreateCommand(
            QStringLiteral("Run"), [this](const QVariant& tag) { runs.append(tag); },
            [this] {
                ++enableReads;
                return on;
            },
            platform::forms::keys::Control | platform::forms::keys::A);
    }
    DelegateCommand* CommandAlways() {
        return CreateCommand(QStringLiteral("Always"), [] {});
    }

    void OnLoad() override {
        CommandViewModel::OnLoad();
        lifecycle << QStringLiteral("load");
    }
    void OnClosed() override {
        CommandViewModel::OnClosed();
        lifecycle << QStringLiteral("closed");
        // Records whether the view was still attached at this moment, which separates a normal
        // close from one caused by destroying the window.
        if (closedLog)
            *closedLog << (GetView() ? QStringLiteral("closed with view")
                                     : QStringLiteral("closed without view"));
    }
};

// Two passes, so that work queued by the first pass is delivered as well before a test looks at
// the result.
void Drain() {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace

TEST(CommandViewModel, CreatesEachCommandOnFirstRequestOnly) {
    SwitchViewModel vm;
    EXPECT_TRUE(vm.findChildren<DelegateCommand*>().isEmpty()) << "nothing made before it is asked for";
    DelegateCommand* first = vm.CommandRun();
    EXPECT_EQ(vm.CommandRun(), first);
    EXPECT_EQ(first->Name(), QStringLiteral("Run"));
    EXPECT_EQ(first->GetDefaultShortcut(), platform::forms::keys::Control | platform::forms::keys::A);
    EXPECT_NE(vm.CommandAlways(), first);
    // The repeated requests above added nothing: one object for Run and one for Always.
    EXPECT_EQ(vm.findChildren<DelegateCommand*>().size(), 2);
    EXPECT_TRUE(vm.CommandAlways()->CanExecute()) << "no enable test: always enabled";
}

TEST(CommandManager, BoundButtonAndMenuEntryFollowTheViewModelAndRunWithTheirTag) {
    SwitchViewModel vm;
    QPushButton button;
    QAction entry(QStringLiteral("Run"));
    // Different tag types on the two components show that the argument arrives unconverted and
    // comes from the component that was used.
    ComponentTag::Set(&button, 45);
    ComponentTag::Set(&entry, QStringLiteral("delay45"));
    CommandManager manager;
    manager.SetCommand(&button, vm.CommandRun());
    manager.SetCommand(&entry, vm.CommandRun());
    // Binding applies the current state at once, with no turn of the event loop in between.
    EXPECT_FALSE(button.isEnabled());
    EXPECT_FALSE(entry.isEnabled());

    button.click();
    entry.trigger();
    EXPECT_TRUE(vm.runs.isEmpty()) << "a disabled command does not run";

    vm.SetOn(true);
    EXPECT_FALSE(button.isEnabled()) << "re-read in the next turn of the event loop, not at once";
    Drain();
    EXPECT_TRUE(button.isEnabled());
    EXPECT_TRUE(entry.isEnabled());

    button.click();
    entry.trigger();
    ASSERT_EQ(vm.runs.size(), 2);
    EXPECT_EQ(vm.runs[0], QVariant(45));
    EXPECT_EQ(vm.runs[1], QVariant(QStringLiteral("delay45")));

    vm.SetOn(false);
    Drain();
    EXPECT_FALSE(button.isEnabled());
    EXPECT_FALSE(entry.isEnabled());
}

TEST(CommandManager, ManyChangesInOneTurnGiveOneReRead) {
    SwitchViewModel vm;
    QPushButton button;
    CommandManager manager;
    manager.SetCommand(&button, vm.CommandRun());
    // Lets anything left over from binding finish, so the baseline count is stable.
    Drain();
    const int before = vm.enableReads;
    for (int i = 0; i < 100; ++i) {
        // Ends on i = 99, which is odd, so the final value is false.
        vm.SetOn(i % 2 == 0);
        vm.Touch();
    }
    // An explicit request in the same turn joins the pending re-read instead of adding a second
    // one.
    vm.CommandRun()->RaiseCanExecuteChanged();
    EXPECT_EQ(vm.enableReads, before) << "never read while the notices come in";
    Drain();
    EXPECT_EQ(vm.enableReads, before + 1);
    EXPECT_FALSE(button.isEnabled()) << "the last change holds";
    Drain();
    EXPECT_EQ(vm.enableReads, before + 1) << "no polling";
}

TEST(CommandManager, BindingsGoWithTheirComponentOrCommand) {
    SwitchViewModel vm;
    // Held by pointer so that the test can destroy the component of one binding and the command of
    // the other while the manager lives on.
    auto button = std::make_unique<QPushButton>();
    QAction entry(QStringLiteral("x"));
    auto other = std::make_unique<DelegateCommand>(QStringLiteral("Other"), [] {});
    CommandManager manager;
    manager.SetCommand(button.get(), vm.CommandRun());
    manager.SetCommand(&entry, other.get());
    ASSERT_EQ(manager.Bindings().size(), 2u);
    EXPECT_EQ(manager.Bindings()[0].component, button.get());
    EXPECT_EQ(manager.Bindings()[0].command, vm.CommandRun());
    button.reset();
    other.reset();
    // Either side's destruction is enough to drop the binding.
    EXPECT_TRUE(manager.Bindings().empty());
    entry.trigger(); // the command is gone: nothing runs, nothing crashes
    manager.RefreshStates();
    // A component that lost its command is left disabled.
    EXPECT_FALSE(entry.isEnabled());
}

TEST(CommandManagers, RefreshAllReachesEveryLiveManagerAndShowsTheUsersShortcut) {
    using platform::forms::Keys;
    namespace keys = platform::forms::keys;
    SwitchViewModel vm;
    QAction first(QStringLiteral("Run")), second(QStringLiteral("Run too"));
    auto a = std::make_unique<CommandManager>();
    CommandManager b;
    a->SetCommand(&first, vm.CommandRun());
    b.SetCommand(&second, vm.CommandRun());
    // A reference to the live list, so the search after the reset below sees the manager's
    // removal.
    const auto& all = platform::mvvm::CommandManagers::Instances();
    EXPECT_NE(std::find(all.begin(), all.end(), a.get()), all.end());

    // Only its address matters: it identifies who installed the resolver and must be the same when
    // removing it.
    int owner = 0;
    const Keys user = keys::Control | keys::Shift | keys::F1;
    platform::mvvm::UICommand::InstallShortcutResolver(
        [user](const platform::mvvm::UICommand& c) {
            // Answers for "Run" alone; an empty result leaves a command with its default shortcut.
            return c.Name() == QLatin1String("Run") ? platform::forms::OptionalKeys(user)
                                                    : platform::forms::OptionalKeys();
        },
        &owner);
    vm.SetOn(true);
    // No Drain() follows, so the enabled state checked below must have been updated inside this
    // call.
    platform::mvvm::CommandManagers::RefreshAll();
    // Removed before the checks so that it does not leak into other tests; the entries keep the
    // text given to them by the refresh.
    platform::mvvm::UICommand::RemoveShortcutResolver(&owner);
    const QString shown = platform::forms::KeysText::ToDisplayString(user);
    EXPECT_EQ(platform::forms::MenuEntry::ShortcutKeyDisplayString(&first), shown);
    EXPECT_EQ(platform::forms::MenuEntry::ShortcutKeyDisplayString(&second), shown);
    EXPECT_TRUE(first.isEnabled()) << "states are re-read at once";

    // Kept for comparing addresses only and never dereferenced after the reset.
    const CommandManager* gone = a.get();
    a.reset();
    EXPECT_EQ(std::find(all.begin(), all.end(), gone), all.end()) << "the destroyed manager left the list";
    platform::mvvm::CommandManagers::RefreshAll();
    EXPECT_EQ(platform::forms::MenuEntry::ShortcutKeyDisplayString(&second),
              platform::forms::KeysText::ToDisplayString(keys::Control | keys::A))
        << "without the user's key, the default shows";
}

namespace {

// A base with arguments of its own, as the ribbon windows have.
class TitledForm : public platform::forms::Form {
public:
    explicit TitledForm(const QString& title) { setWindowTitle(title); }
};

class SwitchWindow : public platform::mvvm::ViewModelForm<SwitchViewModel, TitledForm> {
public:
    QPushButton* runButton = nullptr;
    QStringList steps;
    bool refuseClose = false;
    // Filled from OnClosing, so an entry without "closed" proves that the view model had not been
    // closed yet.
    QStringList closings; // the view model's lifecycle as each closing found it

    // Order matters: the layout creates the button and its binding first, then the view model is
    // attached. OnSetViewModel records which of the two came first.
    SwitchWindow() : ViewModelForm(QStringLiteral("Switch")) {
        InitializeComponent();
        AttachViewModel();
    }
    void Bind() {
        // Binds to a member of whatever view model the source holds, not to a command object. That
        // allows binding before a view model is attached, and the binding follows a later
        // replacement.
        commandManager.SetCommand(runButton,
                                  CommandReference::To(viewModelBindingSource, QStringLiteral("CommandRun"),
                                                       &SwitchViewModel::CommandRun));
    }

protected:
    void OnClosing(QCloseEvent* event) override {
        // The base runs first, so the refusal below has the last word on the event.
        ViewModelForm::OnClosing(event);
        closings << ViewModel()->lifecycle.join(QLatin1Char(' '));
        if (refuseClose)
            event->ignore();
    }
    void OnSetViewModel() override {
        ViewModelForm::OnSetViewModel();
        // The button pointer is null until the layout has run, which makes it the marker for the
        // order.
        steps << (runButton ? QStringLiteral("attached after layout")
                            : QStringLiteral("attached before layout"));
    }

private:
    void InitializeComponent() {
        auto* layout = new QVBoxLayout(this);
        runButton = new QPushButton(QStringLiteral("Run"), this);
        layout->addWidget(runButton);
        ComponentTag::Set(runButton, 7);
        Bind();
    }
};

} // namespace

TEST(ViewModelForm, AttachesItsViewModelAfterTheLayoutAndBindsThroughTheSource) {
    SwitchWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Switch"));
    ASSERT_NE(window.ViewModel(), nullptr);
    EXPECT_EQ(window.steps, QStringList{QStringLiteral("attached after layout")});
    EXPECT_EQ(window.ViewModel()->GetView(), &window);
    EXPECT_FALSE(window.runButton->isEnabled());
    window.ViewModel()->SetOn(true);
    Drain();
    EXPECT_TRUE(window.runButton->isEnabled());
    window.runButton->click();
    EXPECT_EQ(window.ViewModel()->runs, QList<QVariant>{QVariant(7)});

    // A new view model: the reference follows it.
    window.SetViewModel(std::make_unique<SwitchViewModel>());
    // Replacing the view model runs the attach hook a second time.
    EXPECT_EQ(window.steps.size(), 2);
    // The new view model starts with its switch off, so the button must drop the enabled state it
    // had from the old one.
    EXPECT_FALSE(window.runButton->isEnabled());
    window.ViewModel()->SetOn(true);
    Drain();
    window.runButton->click();
    // The new view model starts with an empty list, so a single entry shows that the click reached
    // it.
    EXPECT_EQ(window.ViewModel()->runs.size(), 1);
}

TEST(ViewModelForm, ViewModelLoadsAtFirstShowAndClosesAfterTheWindow) {
    SwitchWindow window;
    EXPECT_TRUE(window.ViewModel()->lifecycle.isEmpty());
    window.show();
    // Hiding is not closing: the lifecycle gains no "closed", and showing again does not load
    // twice.
    window.hide();
    window.show();
    EXPECT_EQ(window.ViewModel()->lifecycle, QStringList{QStringLiteral("load")});
    // Closing from the view model's side takes the window with it; true becomes the result OK.
    window.ViewModel()->Close(true);
    EXPECT_EQ(window.ViewModel()->lifecycle, (QStringList{QStringLiteral("load"), QStringLiteral("closed")}));
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.DialogResult(), platform::forms::DialogResult::OK);
}

TEST(ViewModelForm, ClosingRunsBeforeTheCloseIsAcceptedAndCanRefuseIt) {
    SwitchWindow window;
    window.show();
    window.refuseClose = true;
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.ViewModel()->lifecycle, QStringList{QStringLiteral("load")})
        << "a refused close closes nothing";
    window.refuseClose = false;
    EXPECT_TRUE(window.close());
    EXPECT_FALSE(window.isVisible());
    // One entry for the refused attempt and one for the accepted one. Both read just "load", so
    // the view model is closed after OnClosing, not before it.
    EXPECT_EQ(window.closings, (QStringList{QStringLiteral("load"), QStringLiteral("load")}));
    EXPECT_EQ(window.ViewModel()->lifecycle, (QStringList{QStringLiteral("load"), QStringLiteral("closed")}));
}

TEST(ViewModelForm, WindowDestroyedWhileOpenStillClosesItsViewModel) {
    QStringList log;
    {
        // First case: never shown, so never loaded. The log must outlive each window, because the
        // view model may write to it during destruction.
        SwitchWindow window;
        window.ViewModel()->closedLog = &log;
    }
    EXPECT_TRUE(log.isEmpty()) << "never loaded: nothing to close";
    {
        SwitchWindow window;
        window.ViewModel()->closedLog = &log;
        // Left open on purpose: leaving the block destroys a visible window, and the view model is
        // closed when its view is already detached.
        window.show();
    }
    EXPECT_EQ(log, QStringList{QStringLiteral("closed without view")});
    log.clear();
    {
        SwitchWindow window;
        window.ViewModel()->closedLog = &log;
        window.show();
        // Here the close comes first, with the view still attached, and the destruction that
        // follows must not close a second time.
        window.close();
    }
    EXPECT_EQ(log, QStringList{QStringLiteral("closed with view")}) << "closed once";
}

TEST(ViewModelForm, ModalWindowClosedByItsViewModelEndsWithTheResultAndClosesOnce) {
    for (const bool result : {true, false}) {
        SCOPED_TRACE(result);
        SwitchWindow window;
        // Queued before ShowDialog() blocks, so it runs inside the modal loop. The window as
        // context object cancels the call if the window is destroyed first.
        QTimer::singleShot(0, &window, [&] { window.ViewModel()->Close(result); });
        EXPECT_EQ(window.ShowDialog(),
                  result ? platform::forms::DialogResult::OK : platform::forms::DialogResult::Cancel);
        EXPECT_EQ(window.ViewModel()->lifecycle,
                  (QStringList{QStringLiteral("load"), QStringLiteral("closed")}));
    }
}
