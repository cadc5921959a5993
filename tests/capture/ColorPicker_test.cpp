/*
 * Tests the colour picker overlay by sending it mouse events and answering its confirmation
 * dialogs from a timer. The screenshot is painted with known pixels, so each click has a
 * predictable colour. A left click asks about the colour while the overlay is hidden, and the
 * answer either returns to picking or ends the modal run. Because that question blocks inside the
 * click, the answering object must exist before the click is sent.
 */
#include "OverlayTestSupport.h"

#include "capture/Resources.h"
#include "capture/overlay/CrosshairElement.h"
#include "capture/overlay/InfoBalloon.h"
#include "capture/overlay/MagnifierLens.h"
#include "capture/tools/ColorPickerForm.h"
#include "platform/x11/ScreenCapture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace capture;
using capture::testing::ExpectPointerToolElements;
using capture::testing::MonitorLayout;
using platform::forms::DialogResult;
using platform::x11::Monitor;
using platform::x11::ScreenCapture;

namespace {

const QRect kDesktop(0, 0, 320, 240);
const QColor kBackground(10, 20, 30);

// Both events are delivered synchronously, so this returns only after the picker has dealt with
// the release, including any question it asks. The release reports no buttons still held, as Qt
// does for a real one.
void Click(QWidget& widget, QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent press(QEvent::MouseButtonPress, p, widget.mapToGlobal(p), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, widget.mapToGlobal(p), button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
}

// Finds the dialog by its object name among the visible top-level windows; null when no question
// is open.
QDialog* ShownConfirmation() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("pickedColorDialog") && w->isVisible())
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

// Answers every confirmation the picker asks for: records what it showed and whether the overlay
// was hidden meanwhile, then presses the button `answer` names for that question.
class Confirmations : public QObject {
public:
    // Keeps a reference to the picker, which has to outlive this object.
    Confirmations(ColorPickerForm& picker, std::function<const char*(int)> answer)
        : picker(picker), answer(std::move(answer)) {
        // A timer is used because the question runs its own event loop while the test code is
        // stuck in the click; timers still fire there.
        timer.setInterval(5);
        connect(&timer, &QTimer::timeout, this, [this] {
            QDialog* dialog = ShownConfirmation();
            // Marked on the dialog itself: a later dialog may be built at the address of one
            // already answered and gone.
            if (!dialog || dialog->property(kAnswered).toBool())
                return;
            dialog->setProperty(kAnswered, true);
            // The text is added before the answer is chosen, so the count passed to the callback
            // starts at 1 for the first question.
            shown << dialog->findChild<QLabel*>(QStringLiteral("hexLabel"))->text();
            overlayHidden << !this->picker.isVisible();
            // Clicked last: the button ends the dialog, so everything to be recorded must have
            // been read by then.
            dialog->findChild<QPushButton*>(QLatin1String(this->answer(int(shown.size()))))->click();
        });
        timer.start();
    }
    QStringList shown;
    QList<bool> overlayHidden;

private:
    ColorPickerForm& picker;
    std::function<const char*(int)> answer;
    QTimer timer;
    static constexpr char kAnswered[] = "answeredByTest";
};

// A picker over a 320 x 240 desktop whose screenshot is dark blue-grey with a few known pixels.
struct Picker {
    // The monitor layout is a member ahead of the form, so it is in place when the form is built
    // and is torn down after it.
    Picker() : layout({{kDesktop, kDesktop, true}}) {
        form = std::make_unique<ColorPickerForm>();
        form->screenImage.fill(kBackground);
        form->screenImage.setPixelColor(40, 50, QColor(255, 0, 0));
        form->screenImage.setPixelColor(41, 50, QColor(0, 128, 255));
    }
    MonitorLayout layout;
    std::unique_ptr<ColorPickerForm> form;
};

} // namespace

// A single mouse move must carry the balloon, the magnifier and the crosshair to the same point.
TEST(ColorPickerForm, BuildsItsElementsAllFollowingThePointer) {
    Picker p;
    ASSERT_NO_FATAL_FAILURE(
        ExpectPointerToolElements(*p.form, "ColorPickerForm", Resources::ToolTipStartProtractor()));
    QMouseEvent move(QEvent::MouseMove, QPoint(120, 130), QPoint(120, 130), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(p.form.get(), &move);
    EXPECT_EQ(p.form->infoBalloon->Center(), QPoint(120, 130));
    EXPECT_EQ(p.form->magnifier->Center(), QPoint(120, 130));
    EXPECT_EQ(p.form->crosshair->Center(), QPoint(120, 130));
}

TEST(ColorPickerForm, PicksTheScreenshotsPixelAsksWhileHiddenAndPicksAgainInItsModalRun) {
    Picker p;
    // The live screen no longer matters: only the screenshot is read.
    Confirmations confirmations(*p.form, [](int n) { return n == 1 ? "pickAgainButton" : "doneButton"; });
    QStringList resultBetween;
    bool shownBetween = false;
    // Queued before ShowDialog, which blocks; it runs once the modal loop starts.
    QTimer::singleShot(0, p.form.get(), [&] {
        Click(*p.form, QPoint(40, 50));
        // Back from the first question: the overlay is up again and still running.
        shownBetween = p.form->isVisible() && p.form->IsRunningModal();
        // A result of None shows that picking again did not end the run. It is stored as text and
        // checked after the loop, once the modal run is over.
        resultBetween << QString::number(int(p.form->DialogResult()));
        Click(*p.form, QPoint(41, 50));
    });
    // A way out if the picker never finishes: after ten seconds the run is cancelled, and the OK
    // check below fails instead of the test hanging.
    QTimer::singleShot(10000, p.form.get(), [&] { p.form->SetDialogResult(DialogResult::Cancel); });
    EXPECT_EQ(p.form->ShowDialog(), DialogResult::OK);
    // The second pixel is (0, 128, 255), and 128 is 80 in hexadecimal, hence #0080FF.
    EXPECT_EQ(confirmations.shown, (QStringList{"#FF0000", "#0080FF"}));
    EXPECT_EQ(confirmations.overlayHidden, (QList<bool>{true, true}));
    EXPECT_TRUE(shownBetween);
    EXPECT_EQ(resultBetween, QStringList{QString::number(int(DialogResult::None))});
    EXPECT_EQ(p.form->SelectedColor, QColor(0, 128, 255));
    EXPECT_EQ(p.form->SelectedColor.alpha(), 255);
    EXPECT_FALSE(p.form->isVisible());
    EXPECT_TRUE(p.form->screenImage.isNull()) << "released on close";
}

TEST(ColorPickerForm, OnlyALeftClickOnTheScreenshotAsks) {
    struct Case {
        const char* name;
        QPoint point;
        Qt::MouseButton button;
        DialogResult result;
        bool visible;
    };
    const Case cases[] = {
        {"right click", {40, 50}, Qt::RightButton, DialogResult::Cancel, false},
        {"middle click", {40, 50}, Qt::MiddleButton, DialogResult::None, true},
        {"left release off the window", {-3, 400}, Qt::LeftButton, DialogResult::None, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because the right click closes the form and sets its result.
        Picker p;
        p.form->show();
        Confirmations confirmations(*p.form, [](int) { return "doneButton"; });
        Click(*p.form, c.point, c.button);
        QCoreApplication::processEvents();
        EXPECT_TRUE(confirmations.shown.isEmpty());
        EXPECT_EQ(p.form->DialogResult(), c.result);
        EXPECT_EQ(p.form->isVisible(), c.visible);
        // An invalid colour is the sign that nothing was picked.
        EXPECT_FALSE(p.form->SelectedColor.isValid());
        p.form->close();
    }
}
