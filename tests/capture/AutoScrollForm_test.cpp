/*
 * Checks how the form scrolls its text box down to the end and reports that end once. The fixture
 * owns the form and counts its ScrollEnded signals. Some tests wait for the form's own timer,
 * others call ScrollTick directly so that the outcome of a single tick can be checked.
 */
#include "capture/tools/AutoScrollForm.h"

#include "tests/support/Wait.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QTextEdit>
#include <gtest/gtest.h>

using capture::AutoScrollForm;

namespace {

class AutoScrollFormTest : public ::testing::Test {
protected:
    // Shows the form with text in its box, laid out to the end.
    void ShowWith(const QString& plainText) {
        form.RichTextBox()->setPlainText(plainText);
        form.show();
        form.RichTextBox()->document()->size(); // finishes the layout of a long text
        QCoreApplication::processEvents();
    }
    QScrollBar* Bar() const { return form.RichTextBox()->verticalScrollBar(); }
    int ends = 0;
    AutoScrollForm form;
    // Declared after the form because members are initialised in order, and the connection needs a
    // constructed form.
    QMetaObject::Connection counting =
        QObject::connect(&form, &AutoScrollForm::ScrollEnded, [this] { ++ends; });
};

QString Lines(int count) {
    QString text;
    // Six characters hold five digits and the line break, enough for numbers up to 99999.
    text.reserve(count * 6);
    for (int i = 0; i < count; ++i)
        text += QString::number(i) + '\n';
    return text;
}

} // namespace

TEST_F(AutoScrollFormTest, ScrollsFromConstructionAndAShortTextEndsAtTheFirstTick) {
    EXPECT_EQ(form.size(), QSize(292, 160));
    EXPECT_EQ(form.RichTextBox()->geometry(), QRect(12, 24, 268, 116));
    EXPECT_FALSE(form.RichTextBox()->toPlainText().isEmpty());
    EXPECT_TRUE(form.IsScrolling()); // before the form is shown
    ShowWith("short");
    // A maximum of 0 means the whole text fits, so the first tick already finds the bar at its
    // end.
    ASSERT_EQ(Bar()->maximum(), 0);
    ASSERT_TRUE(testing_support::WaitUntil([&] { return !form.IsScrolling(); }, 2000));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Bar()->value(), 0);
}

TEST_F(AutoScrollFormTest, TheFixedTextScrollsByItselfOneUnitAtATime) {
    form.show();
    QCoreApplication::processEvents();
    // Leaves room beyond position 3, so that the form is still scrolling when the wait ends.
    ASSERT_GT(Bar()->maximum(), 10);
    ASSERT_TRUE(testing_support::WaitUntil([&] { return Bar()->value() >= 3; }, 2000));
    EXPECT_TRUE(form.IsScrolling());
    EXPECT_EQ(ends, 0);
}

TEST_F(AutoScrollFormTest, StopsForGoodAtTheTrueEndOfALongText) {
    ShowWith(Lines(70000)); // more lines, and far more positions, than 16 bits hold
    const int last = Bar()->maximum();
    ASSERT_GT(last, 70000);
    struct Case {
        int from;
        int expected;
        bool scrolling;
    };
    const Case cases[] = {
        {65535, 65536, true}, // no wrap to 0
        {last - 1, last, true},
        {last, last, false},
    };
    // The tick that reaches the end still counts as scrolling: from last - 1 the bar moves to
    // last, and only the next tick, which cannot move, ends it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Bar()->setValue(c.from);
        form.ScrollTick();
        EXPECT_EQ(Bar()->value(), c.expected);
        EXPECT_EQ(form.IsScrolling(), c.scrolling);
    }
    EXPECT_EQ(ends, 1);

    // Ended means ended: more text and more ticks move nothing and tell nothing again.
    form.RichTextBox()->append(Lines(100));
    form.RichTextBox()->document()->size();
    QCoreApplication::processEvents();
    // There is room to scroll again, so an unmoved bar below shows that the form has stopped and
    // not merely run out of text.
    ASSERT_GT(Bar()->maximum(), last);
    form.ScrollTick();
    EXPECT_EQ(Bar()->value(), last);
    EXPECT_FALSE(form.IsScrolling());
    EXPECT_EQ(ends, 1);
}

TEST_F(AutoScrollFormTest, ClosingBeforeTheEndLeavesNoTimerRunning) {
    ShowWith(Lines(500));
    ASSERT_TRUE(form.IsScrolling());
    form.close();
    EXPECT_FALSE(form.IsScrolling());
    // Closing stops the scrolling but is not reported as reaching the end.
    EXPECT_EQ(ends, 0);
}

TEST_F(AutoScrollFormTest, TicksWhileNotOnScreenMoveNothing) {
    form.RichTextBox()->setPlainText(Lines(500));
    form.ScrollTick();
    EXPECT_TRUE(form.IsScrolling()); // not a false end before the first show
    EXPECT_EQ(ends, 0);
}

TEST(AutoScrollForm, SetForegroundWindowRefusesAWindowThatIsNotThere) {
    QWidget never;
    EXPECT_FALSE(AutoScrollForm::SetForegroundWindow(nullptr));
    EXPECT_FALSE(AutoScrollForm::SetForegroundWindow(&never)); // no native window yet
}
