/*
 * Opens message boxes through MessageHelper and, while each call is still waiting, looks from a
 * timer at which windows are blocked and clicks the answer. A box with an owner must block that
 * owner and leave the other window free; a box without one must block neither.
 */
#include "platform/forms/MessageHelper.h"
#include "tests/support/BlockedWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <gtest/gtest.h>

// A message box waits for the user without blocking the tray icon or any window but its owner.
TEST(MessageHelper, ABoxBlocksOnlyItsOwner) {
    using platform::forms::MessageHelper;
    testing_support::BlockedWindows watch;
    QWidget other;
    other.show();
    QWidget owner;
    owner.show();
    struct Case {
        const char* what;
        QWidget* owner;
        std::function<void(QWidget*)> ask;
        QMessageBox::StandardButton answer;
    };
    const Case cases[] = {
        {"error", nullptr, [](QWidget* o) { MessageHelper::Default().Error(QStringLiteral("e"), {}, o); },
         QMessageBox::Ok},
        {"note, owned", &owner, [](QWidget* o) { MessageHelper::Default().Info(QStringLiteral("i"), {}, o); },
         QMessageBox::Ok},
        {"question, owned", &owner,
         [](QWidget* o) { EXPECT_TRUE(MessageHelper::Default().Confirm(QStringLiteral("q?"), {}, o)); },
         QMessageBox::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false;
        // Queued before the box opens because ask returns after the answer; the timer fires in the
        // event loop that runs meanwhile. If no box is up, the ASSERT leaves just this lambda, and
        // seen stays false for the check below.
        QTimer::singleShot(0, qApp, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            seen = true;
            EXPECT_FALSE(watch.IsBlocked(other));
            EXPECT_EQ(watch.IsBlocked(owner), c.owner != nullptr);
            box->button(c.answer)->click();
        });
        c.ask(c.owner);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(watch.IsBlocked(owner));
    }
}
