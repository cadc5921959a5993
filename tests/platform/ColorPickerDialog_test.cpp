/*
 * Drives two modal colour dialogs from the inside. Both calls block until their dialog ends, so
 * each test first arms WhenModalShown with an action and then makes the call; the action inspects
 * the dialog, operates it and lets the call return. Results seen inside the action are copied to
 * locals and checked after the dialog has gone.
 */
#include "platform/tools/ColorPickerDialog.h"

#include "tests/support/ModalDriver.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using platform::tools::ColorPickerDialog;
using testing_support::WhenModalShown;

namespace {

// Unlike any colour the cases choose, so a result equal to it can only mean that the given colour
// came back.
const QColor kGiven(12, 200, 34);

} // namespace

TEST(PickColor, ReturnsTheChosenColourOrTheGivenOneWhenCancelled) {
    struct Case {
        const char* name;
        std::function<void(QColorDialog*)> act;
        QColor expected;
    };
    const Case cases[] = {
        {"cancelled after changing",
         [](QColorDialog* d) {
             // Changes the current colour first, so that a dialog returning its current colour on
             // cancel would give blue and fail.
             d->setCurrentColor(Qt::blue);
             d->reject();
         },
         kGiven},
        {"closed by Escape",
         [](QColorDialog* d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d, &escape);
         },
         kGiven},
        {"accepted unchanged", [](QColorDialog* d) { d->accept(); }, kGiven},
        {"accepted after changing",
         [](QColorDialog* d) {
             d->setCurrentColor(QColor(1, 2, 3));
             d->accept();
         },
         QColor(1, 2, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true so that the check below also fails if the action never reached the
        // dialog.
        bool native = true;
        // Must be armed before PickColor(), which does not return until the action has ended the
        // dialog.
        WhenModalShown([&](QWidget* modal) {
            auto* dialog = qobject_cast<QColorDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            native = !dialog->testOption(QColorDialog::DontUseNativeDialog);
            c.act(dialog);
        });
        EXPECT_EQ(ColorPickerDialog::PickColor(kGiven, nullptr), c.expected);
        EXPECT_FALSE(native);
    }
}

TEST(PickColor, KeepsTheAlphaOfATranslucentColour) {
    // Half transparent: an opaque result would have alpha 255 and compare unequal, even with the
    // same red, green and blue.
    const QColor translucent(10, 20, 30, 128);
    WhenModalShown([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    EXPECT_EQ(ColorPickerDialog::PickColor(translucent, nullptr), translucent);
}

TEST(ConfirmPickedColor, DoneFinishesAndPickAgainGoesBack) {
    struct Case {
        const char* name;
        std::function<void(QDialog*)> act;
        bool done;
    };
    // Builds an action that looks the button up by object name when the dialog is shown, since no
    // dialog exists while the table is being filled.
    const auto click = [](const char* button) {
        return [button](QDialog* d) {
            auto* b = d->findChild<QPushButton*>(QString::fromLatin1(button));
            ASSERT_NE(b, nullptr) << button;
            b->click();
        };
    };
    // Only Pick Again gives false. Dismissing the dialog by Escape or by closing the window counts
    // as done, so the user is not sent back to the picker.
    const Case cases[] = {
        {"Done", click("doneButton"), true},
        {"Pick Again", click("pickAgainButton"), false},
        {"Escape",
         [](QDialog* d) {
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(d, &escape);
         },
         true},
        {"window closed", [](QDialog* d) { d->close(); }, true},
        {"Enter",
         [](QDialog* d) {
             QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
             QApplication::sendEvent(d, &enter);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shows that the result came from operating the dialog, not from a call that returned
        // without showing one.
        bool acted = false;
        WhenModalShown([&](QWidget* modal) {
            auto* dialog = qobject_cast<QDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            acted = true;
            c.act(dialog);
        });
        EXPECT_EQ(ColorPickerDialog::ConfirmPickedColor(kGiven, nullptr), c.done);
        EXPECT_TRUE(acted);
    }
}

TEST(ConfirmPickedColor, ShowsTheColourAndItsValues) {
    struct Case {
        QColor color;
        const char* hex;
        const char* rgb;
        const char* alpha; // null: no alpha row
    };
    // The hex text puts alpha first and only for a translucent colour: 128, 1, 171, 254 become 80,
    // 01, AB, FE, hence #8001ABFE. The rgb text leaves alpha out in both cases.
    const Case cases[] = {
        {QColor(255, 0, 0), "#FF0000", "255, 0, 0", nullptr},
        {QColor(1, 171, 254, 128), "#8001ABFE", "1, 171, 254", "128"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        QString hex, rgb, clipboard;
        QLabel* alpha = nullptr;
        QColor swatch;
        // Remembers whether the label existed, so that the pointer need not be used once the
        // dialog has ended.
        bool hasAlphaLabel = false;
        WhenModalShown([&](QWidget* modal) {
            hex = modal->findChild<QLabel*>(QStringLiteral("hexLabel"))->text();
            rgb = modal->findChild<QLabel*>(QStringLiteral("rgbLabel"))->text();
            alpha = modal->findChild<QLabel*>(QStringLiteral("alphaLabel"));
            hasAlphaLabel = alpha != nullptr;
            if (alpha) {
                EXPECT_EQ(alpha->text(), QString::fromLatin1(c.alpha));
            }
            auto* frame = modal->findChild<QWidget*>(QStringLiteral("swatch"));
            // Samples the centre of the rendered swatch, away from any border.
            swatch = frame->grab().toImage().pixelColor(frame->width() / 2, frame->height() / 2);
            modal->findChild<QPushButton*>(QStringLiteral("copyButton"))->click();
            clipboard = QApplication::clipboard()->text();
            EXPECT_TRUE(modal->isVisible()) << "copying does not close the dialog";
            // Has to come last: it ends the dialog whose widgets are read above.
            modal->findChild<QPushButton*>(QStringLiteral("doneButton"))->click();
        });
        EXPECT_TRUE(ColorPickerDialog::ConfirmPickedColor(c.color, nullptr));
        EXPECT_EQ(hex, QString::fromLatin1(c.hex));
        EXPECT_EQ(rgb, QString::fromLatin1(c.rgb));
        EXPECT_EQ(hasAlphaLabel, c.alpha != nullptr);
        // The swatch shows the colour without its alpha, so the translucent case expects plain 1,
        // 171, 254.
        EXPECT_EQ(swatch, QColor(c.color.red(), c.color.green(), c.color.blue()));
        EXPECT_EQ(clipboard, QString::fromLatin1(c.hex));
    }
}
