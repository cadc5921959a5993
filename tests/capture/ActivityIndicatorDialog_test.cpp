/*
 * Pins what the dialog holds straight after construction, without showing it: its size, the place
 * of its controls and the indicator's settings.
 */
#include "capture/tools/ActivityIndicatorDialog.h"
#include "platform/forms/ActivityIndicator.h"

#include <QPushButton>
#include <gtest/gtest.h>

using capture::ActivityIndicatorDialog;

TEST(ActivityIndicatorDialog, LaysOutTheIndicatorAboveTwoButtons) {
    ActivityIndicatorDialog dialog;
    EXPECT_EQ(dialog.state, 5);
    EXPECT_EQ(dialog.size(), QSize(193, 192));
    EXPECT_FALSE(dialog.windowTitle().isEmpty());
    struct Case {
        QWidget* control;
        QRect geometry;
    };
    // The rectangles line up: the indicator ends at y 34 + 110 = 144, above the buttons at 150,
    // and the second button's right edge, 99 + 75 = 174, meets the indicator's at 14 + 160.
    const Case cases[] = {
        {dialog.Indicator(), {14, 34, 160, 110}},
        {dialog.Button1(), {14, 150, 75, 23}},
        {dialog.Button2(), {99, 150, 75, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        // Geometry is relative to the parent, so the rectangles mean dialog coordinates only if
        // this holds.
        EXPECT_EQ(c.control->parentWidget(), &dialog);
        EXPECT_EQ(c.control->geometry(), c.geometry);
    }
    const platform::forms::ActivityIndicator* indicator = dialog.Indicator();
    // Construction alone must not start the animation.
    EXPECT_FALSE(indicator->Active());
    EXPECT_FALSE(indicator->IsSpinning());
    EXPECT_EQ(indicator->Color(), QColor(135, 206, 235, 255));
    EXPECT_EQ(indicator->InnerRadius(), 30);
    EXPECT_EQ(indicator->OuterRadius(), 40);
    EXPECT_EQ(indicator->SpokeCount(), 12);
    EXPECT_EQ(indicator->RotationInterval(), 100);
    EXPECT_EQ(indicator->SpokeThickness(), 8);
    EXPECT_FALSE(dialog.Button1()->text().isEmpty());
    EXPECT_FALSE(dialog.Button2()->text().isEmpty());
}
