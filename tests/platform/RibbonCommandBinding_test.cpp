/*
 * Binds one view model command to ribbon buttons and to a dialog's OK button, then clicks them
 * with simulated input. The command records the tag it is run with, and a flag in the view model
 * decides whether it may run. Changing the flag has no effect on the buttons until
 * RaiseCanExecuteChanged() is called, so the tests always do both.
 */
#include "platform/forms/DialogButtonBar.h"
#include "platform/forms/Ribbon.h"
#include "platform/forms/RibbonApplicationMenu.h"
#include "platform/forms/RibbonButton.h"
#include "platform/forms/RibbonDialogForm.h"
#include "platform/forms/RibbonForm.h"
#include "platform/forms/RibbonPanel.h"
#include "platform/forms/RibbonStyledButton.h"
#include "platform/forms/RibbonTab.h"
#include "platform/mvvm/CommandViewModel.h"
#include "platform/mvvm/ViewModelForm.h"
#include "tests/support/WidgetInput.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace platform::forms;
using platform::mvvm::DelegateCommand;

namespace {

class CopyViewModel : public platform::mvvm::CommandViewModel {
public:
    bool enabled = false;
    // One entry for each run, in order; a button without a tag adds an invalid QVariant.
    QList<QVariant> runs;
    // Called for binding and again to raise the change, so the tests rely on the later call
    // reaching the buttons bound earlier.
    DelegateCommand* CommandCopy() {
        return CreateCommand(
            QStringLiteral("Copy"), [this](const QVariant& tag) { runs.append(tag); },
            [this] { return enabled; });
    }
};

class CopyWindow : public platform::mvvm::ViewModelForm<CopyViewModel, RibbonForm> {
public:
    CopyWindow() {
        RibbonPanel* panel = Ribbon()->AddTab("Home")->AddPanel("Clipboard");
        copy = panel->AddButton("Copy");
        copy->SetStyle(RibbonButtonStyle::SplitDropDown);
        column = copy->AddDropDownButton("Title");
        column->SetTag(QStringLiteral("title"));
        // Both buttons share the command and only the entry has a tag, so the recorded tag tells
        // which one was clicked.
        commandManager.SetCommand(copy, ViewModel()->CommandCopy());
        commandManager.SetCommand(column, ViewModel()->CommandCopy());
        // Comes after the bindings, so the buttons already have their command when the view model
        // is attached.
        AttachViewModel();
    }
    RibbonButton* copy;
    RibbonButton* column;
};

class OkDialog : public platform::mvvm::ViewModelForm<CopyViewModel, RibbonDialogForm> {
public:
    OkDialog() {
        commandManager.SetCommand(ButtonBar()->OkButton(), ViewModel()->CommandCopy());
        AttachViewModel();
    }
};

} // namespace

TEST(RibbonCommandBinding, RibbonButtonsAndDropDownEntriesRunTheirCommandWithTheirTag) {
    CopyWindow window;
    window.resize(640, 591);
    window.show();
    QCoreApplication::processEvents();
    // The flag starts false, so the bound button must be disabled without any call from the test.
    EXPECT_FALSE(window.copy->isEnabled());
    window.ViewModel()->enabled = true;
    window.ViewModel()->CommandCopy()->RaiseCanExecuteChanged();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.copy->isEnabled());
    // Clicks near the top of the split button, where it must run its own command; the list is
    // opened separately below to reach the entry.
    testing_support::LeftClick(window.copy, QPoint(window.copy->width() / 2, 8));
    window.copy->ShowDropDown();
    testing_support::LeftClick(window.column);
    ASSERT_EQ(window.ViewModel()->runs.size(), 2);
    EXPECT_FALSE(window.ViewModel()->runs[0].isValid());
    EXPECT_EQ(window.ViewModel()->runs[1].toString(), "title");
}

TEST(RibbonCommandBinding, DialogOkRunsItsBoundCommandAndClosesWithOk) {
    OkDialog dialog;
    dialog.ViewModel()->enabled = true;
    dialog.ViewModel()->CommandCopy()->RaiseCanExecuteChanged();
    dialog.resize(437, 280);
    // ShowDialog() doesn't return until the dialog closes, so the click is queued beforehand and
    // delivered once events are processed inside it.
    QTimer::singleShot(0, &dialog, [&] { testing_support::LeftClick(dialog.ButtonBar()->OkButton()); });
    EXPECT_EQ(dialog.ShowDialog(), DialogResult::OK);
    // Closing with OK isn't enough: the bound command must have run too, and exactly once.
    EXPECT_EQ(dialog.ViewModel()->runs.size(), 1);
}
