/*
 * Drives Form through its modal loop and its keyboard handling. ShowDialog blocks its caller, so
 * the tests queue steps with Later first; the steps run inside the loop, act on the form and
 * finally end it. Steps that need the loop to turn in between are nested in each other. The
 * counters in CountingForm tell how often the shown and closed hooks ran, and ButtonForm does the
 * same for button clicks.
 */
#include "platform/forms/Form.h"
#include "tests/support/BlockedWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using platform::forms::DialogResult;
using platform::forms::Form;

namespace {

class CountingForm : public Form {
public:
    int shown = 0;
    int closed = 0;

protected:
    void OnShown() override { ++shown; }
    void OnClosed() override { ++closed; }
};

// Queues the step for the next turn of whichever event loop runs then, so a step queued before
// ShowDialog runs within it. Steps may capture locals by reference because the test does not leave
// their scope until the loop has ended.
void Later(const std::function<void()>& step) {
    QTimer::singleShot(0, qApp, step);
}

} // namespace

TEST(Form, ShowDialogReturnsTheResultThatEndedIt) {
    // Each case ends the dialog in its own way. Close without a result must count as Cancel, both
    // as the return value and as the form's stored result.
    struct Case {
        const char* name;
        std::function<void(Form&)> end;
        DialogResult expected;
    };
    const Case cases[] = {
        {"OK", [](Form& f) { f.SetDialogResult(DialogResult::OK); }, DialogResult::OK},
        {"Cancel", [](Form& f) { f.SetDialogResult(DialogResult::Cancel); }, DialogResult::Cancel},
        {"closed without a result", [](Form& f) { f.Close(); }, DialogResult::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingForm form;
        Later([&] { c.end(form); });
        EXPECT_EQ(form.ShowDialog(), c.expected);
        EXPECT_EQ(form.DialogResult(), c.expected);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.IsRunningModal());
        EXPECT_EQ(form.closed, 1);
    }
}

TEST(Form, HidingAndShowingInsideTheLoopDoesNotEndIt) {
    CountingForm form;
    bool stillRunningWhileHidden = false;
    bool reshown = false;
    // Each stage waits for another turn of the loop. If hiding the form ended the loop, ShowDialog
    // would return before the later stages ran, and the flags would stay false.
    Later([&] {
        form.hide();
        Later([&] {
            stillRunningWhileHidden = form.IsRunningModal() && !form.isVisible();
            form.show();
            Later([&] {
                reshown = form.isVisible();
                form.SetDialogResult(DialogResult::OK);
            });
        });
    });
    EXPECT_EQ(form.ShowDialog(), DialogResult::OK);
    EXPECT_TRUE(stillRunningWhileHidden);
    EXPECT_TRUE(reshown);
    EXPECT_EQ(form.shown, 1) << "OnShown runs once per form, not per show";
    // Only the real end counts as closing; the hide in the first step must not.
    EXPECT_EQ(form.closed, 1);
}

TEST(Form, NestedDialogsEachReturnTheirOwnResult) {
    CountingForm outer;
    DialogResult innerResult = DialogResult::None;
    // The inner dialog runs its own loop inside this step of the outer one. The outer ShowDialog
    // cannot return before the step unwinds, so the inner result is set by the time both are
    // compared.
    Later([&] {
        CountingForm inner;
        Later([&] { inner.SetDialogResult(DialogResult::OK); });
        innerResult = inner.ShowDialog();
        // Ending the inner loop must leave the outer one running.
        EXPECT_TRUE(outer.IsRunningModal());
        outer.SetDialogResult(DialogResult::Cancel);
    });
    EXPECT_EQ(outer.ShowDialog(), DialogResult::Cancel);
    EXPECT_EQ(innerResult, DialogResult::OK);
}

TEST(Form, DestroyingTheFormEndsItsLoopWithTheResultSoFar) {
    // QPointer turns null when the form is deleted, which lets the test see that it is gone. The
    // form dies while its own ShowDialog is still on the stack, and the call must still return the
    // OK set just before.
    QPointer<CountingForm> form = new CountingForm;
    Later([&] {
        form->SetDialogResult(DialogResult::OK);
        delete form.data();
    });
    EXPECT_EQ(form->ShowDialog(), DialogResult::OK);
    EXPECT_TRUE(form.isNull());
}

TEST(Form, SecondShowDialogWhileRunningIsRefused) {
    CountingForm form;
    // Starts as OK so that the None expected below can only come from the refused call.
    DialogResult nested = DialogResult::OK;
    Later([&] {
        // The refused call has to return at once: the next line is what ends the outer run.
        nested = form.ShowDialog();
        form.SetDialogResult(DialogResult::OK);
    });
    EXPECT_EQ(form.ShowDialog(), DialogResult::OK);
    EXPECT_EQ(nested, DialogResult::None);
}

// The tray icon's window and a tool opened while a modal tool runs take input; only the owner
// chain of an owned form waits for it.
TEST(Form, AModalRunBlocksOnlyItsOwnersWindows) {
    testing_support::BlockedWindows watch;
    QWidget before;
    before.show();
    QWidget owner;
    owner.show();
    struct Run {
        const char* what;
        QWidget* parent;
        bool ownerBlocked;
    };
    // The same windows serve both runs. The owner is free in the first and blocked in the second,
    // and the other two must stay free in both.
    for (const Run& run : {Run{"without an owner", nullptr, false}, Run{"owned", &owner, true}}) {
        SCOPED_TRACE(run.what);
        CountingForm form;
        // The flags are passed along because setParent without them would clear the window flag
        // and turn the form into a child embedded in the owner.
        if (run.parent)
            form.setParent(run.parent, form.windowFlags());
        // Lives outside the steps, so it is still open when the second one checks it.
        QWidget during;
        bool seen = false;
        // The window is shown in one step and checked in the next, which gives the loop a turn to
        // deal with it.
        Later([&] {
            during.show();
            Later([&] {
                // Proves that the checks in this step ran at all; they would otherwise be skipped
                // silently.
                seen = true;
                EXPECT_EQ(QApplication::activeModalWidget(), &form) << "the run is the innermost";
                EXPECT_FALSE(watch.IsBlocked(before)) << "a window open before the run";
                EXPECT_FALSE(watch.IsBlocked(during)) << "a window opened during the run";
                EXPECT_EQ(watch.IsBlocked(owner), run.ownerBlocked);
                form.SetDialogResult(DialogResult::OK);
            });
        });
        EXPECT_EQ(form.ShowDialog(), DialogResult::OK);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(watch.IsBlocked(owner)) << "the owner takes input again once the run has ended";
    }
}

namespace {

// A form with a box to type in, a default button and a plain one, each counting its clicks.
struct ButtonForm {
    ButtonForm() {
        // The widgets are children of the form, which deletes them; the struct keeps plain
        // pointers for the tests.
        edit = new QLineEdit(&form);
        ok = new QPushButton(QStringLiteral("OK"), &form);
        ok->setDefault(true);
        cancel = new QPushButton(QStringLiteral("Cancel"), &form);
        check = new QCheckBox(QStringLiteral("Box"), &form);
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, check, ok, cancel})
            layout->addWidget(w);
        QObject::connect(ok, &QPushButton::clicked, [this] { clicks << QStringLiteral("OK"); });
        QObject::connect(cancel, &QPushButton::clicked, [this] { clicks << QStringLiteral("Cancel"); });
        form.show();
    }
    // Sends the key to the focused widget as the keyboard would: press, then release.
    void Press(QWidget* focus, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        focus->setFocus();
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(focus, &press);
        // A button clicks on Space only when the key is released, so a press alone would record
        // nothing.
        QKeyEvent release(QEvent::KeyRelease, key, modifiers);
        QCoreApplication::sendEvent(focus, &release);
    }

    Form form;
    QLineEdit* edit;
    QPushButton* ok;
    QPushButton* cancel;
    QCheckBox* check;
    QStringList clicks;
};

} // namespace

TEST(Form, ReturnAndSpacePressTheFocusedButtonAndReturnElseTheDefaultOne) {
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool okEnabled;
        QStringList clicks;
    };
    // The expected list is exact, so a key that pressed both the focused and the default button,
    // or one of them twice, fails as well.
    const QStringList none, ok{"OK"}, cancel{"Cancel"};
    const Case cases[] = {
        {"Return on the plain button", Qt::Key_Return, Qt::NoModifier, true, cancel},
        {"Enter on the plain button", Qt::Key_Enter, Qt::KeypadModifier, true, cancel},
        {"Space on the plain button", Qt::Key_Space, Qt::NoModifier, true, cancel},
        {"Return in the box", Qt::Key_Return, Qt::NoModifier, true, ok},
        {"keypad Enter in the box", Qt::Key_Enter, Qt::KeypadModifier, true, ok},
        {"Return on a check box", Qt::Key_Return, Qt::NoModifier, true, ok},
        {"Return on the default button", Qt::Key_Return, Qt::NoModifier, true, ok},
        {"Return in the box, the default disabled", Qt::Key_Return, Qt::NoModifier, false, none},
        {"Ctrl+Return in the box", Qt::Key_Return, Qt::ControlModifier, true, none},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // A new form for each case, so clicks start empty and a disabled button does not carry
        // over.
        ButtonForm f;
        f.ok->setEnabled(c.okEnabled);
        // Runs parallel to the cases by index, because the widgets exist only once the form is
        // built. A case added or moved above needs the same change here: index 5, the check box
        // case, takes f.check.
        QWidget* const focus[] = {f.cancel, f.cancel, f.cancel, f.edit, f.edit,
                                  f.check,  f.ok,     f.edit,   f.edit};
        f.Press(focus[i], c.key, c.modifiers);
        EXPECT_EQ(f.clicks, c.clicks) << f.clicks.join(", ").toStdString();
    }
}
