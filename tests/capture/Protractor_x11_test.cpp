/*
 * Runs the protractor as a modal dialog and drives it from a separate X11 client, reading the
 * result back from the root window. The script is set up before the dialog opens, and each step
 * pairs a condition to wait for with the action that brings about the next one. The steps record
 * what they saw in local variables, which are checked once the dialog has closed.
 */
#include "OverlayTestSupport.h"
#include "tests/support/StepScript.h"
#include "tests/support/X11TestClient.h"

#include "capture/tools/ProtractorForm.h"

#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace capture;
using platform::forms::DialogResult;
using State = ProtractorForm::MouseInputState;
using testing_support::StepScript;
using testing_support::X11TestClient;

namespace {

bool DarkRed(QRgb pixel) {
    return qRed(pixel) >= 130 && qRed(pixel) <= 145 && qGreen(pixel) <= 5 && qBlue(pixel) <= 5;
}

} // namespace

TEST(ProtractorFormX11, ThreeClicksMeasureAndClearAndARightClickCancels) {
    X11TestClient client;
    ASSERT_TRUE(client.Ok());
    ProtractorForm protractor;
    // Ends a stuck run after 20 seconds; the OK result then fails the Cancel check below instead
    // of leaving the test hanging.
    QTimer::singleShot(20000, &protractor, [&] { protractor.SetDialogResult(DialogResult::OK); });
    const QPoint vertex(400, 300), first(600, 300), pointer(400, 150);
    QList<State> states;
    QString label;
    bool raysOnScreen = false, clearedOnScreen = false;
    StepScript script({
        {[&] { return protractor.isActiveWindow(); }, [&] { client.MoveTo(vertex); }},
        {[&] { return protractor.PointerPosition() == vertex; }, [&] { client.Click(vertex); }},
        {[&] { return protractor.InputState() == State::Origin; },
         [&] {
             states << protractor.InputState();
             client.Click(first);
         }},
        {[&] { return protractor.InputState() == State::FirstPoint; },
         [&] {
             states << protractor.InputState();
             client.MoveTo(pointer);
         }},
        // What another client sees: both rays in DarkRed, on top of the loupe and crosshair.
        {[&] {
             // Both pixels lie partway along a ray: 400,200 between 300 and 150 on the upright
             // one, 520,300 between 400 and 600 on the level one.
             return protractor.PointerPosition() == pointer && DarkRed(client.RootPixel(QPoint(400, 200))) &&
                    DarkRed(client.RootPixel(QPoint(520, 300)));
         },
         [&] {
             raysOnScreen = true;
             label = protractor.AngleLabelText();
             client.Click(pointer);
         }},
        {[&] {
             return protractor.InputState() == State::None && !DarkRed(client.RootPixel(QPoint(400, 200)));
         },
         [&] {
             states << protractor.InputState();
             clearedOnScreen = true;
             // Button 3 is the right button in X11.
             client.Click(QPoint(100, 100), 3);
         }},
    });
    EXPECT_EQ(protractor.ShowDialog(), DialogResult::Cancel);
    EXPECT_EQ(script.done(), 6u);
    EXPECT_EQ(states, (QList<State>{State::Origin, State::FirstPoint, State::None}));
    EXPECT_TRUE(raysOnScreen);
    EXPECT_EQ(label, QString::fromUtf8("90°"));
    EXPECT_TRUE(clearedOnScreen);
    // Neither the clearing click nor the cancel resets the stored points.
    EXPECT_EQ(protractor.Origin(), vertex);
    EXPECT_EQ(protractor.FirstPoint(), first);
}
