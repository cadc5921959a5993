/*
 * Runs modal dialogs through ShowDialog and checks what it returns and which windows are blocked
 * meanwhile. ShowDialog returns only when the dialog has ended, so the checks of the running state
 * sit in a zero-delay timer queued beforehand. The timer's step stores what it finds in locals,
 * ends the dialog, and the locals are compared after the call.
 */
#include "platform/forms/DialogHelper.h"
#include "platform/forms/Form.h"
#include "platform/mvvm/ViewModelBase.h"
#include "tests/support/BlockedWindows.h"

#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using platform::forms::DialogResult;
using platform::forms::Form;

TEST(DialogHelper, TrueOnlyForOkAndTheDialogStaysTheCallers) {
    testing_support::BlockedWindows watch;
    Form ownerWindow;
    ownerWindow.show();
    QWidget other;
    other.show();
    platform::mvvm::ViewModelBase owner;
    owner.SetView(&ownerWindow);
    struct Case {
        DialogResult result;
        bool expected;
    };
    for (const Case& c : {Case{DialogResult::OK, true}, Case{DialogResult::Cancel, false}}) {
        SCOPED_TRACE(static_cast<int>(c.result));
        Form dialog;
        QWindow* transientParent = nullptr;
        bool ownerBlocked = false;
        // Starts at the value the check below rejects, so a step that never ran cannot pass.
        bool otherBlocked = true;
        QTimer::singleShot(0, &dialog, [&] {
            transientParent = dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr;
            ownerBlocked = watch.IsBlocked(ownerWindow);
            otherBlocked = watch.IsBlocked(other);
            dialog.SetDialogResult(c.result);
        });
        EXPECT_EQ(platform::forms::DialogHelper::ShowDialog(dialog, &owner), c.expected);
        EXPECT_EQ(transientParent, ownerWindow.windowHandle());
        EXPECT_TRUE(ownerBlocked) << "the owner's window waits for the dialog";
        EXPECT_FALSE(otherBlocked) << "no other window does";
        // The dialog lives on this stack, so the owner's window must not be left as a parent that
        // would delete it.
        EXPECT_EQ(dialog.parent(), nullptr);
    }
    Form alone;
    QTimer::singleShot(0, &alone, [&] { alone.close(); });
    EXPECT_FALSE(platform::forms::DialogHelper::ShowDialog(alone, nullptr)) << "closed without a result";
}
