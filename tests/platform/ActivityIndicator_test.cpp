/*
 * Paints the indicator into images and probes single pixels on its ring, so the spokes are checked
 * by where they are and how strong they are. Other tests follow the position over time and feed in
 * settings that could not be drawn. The fixture fixes size, radii and spoke count, and the angles
 * used in the tests depend on them.
 */
#include "platform/forms/ActivityIndicator.h"
#include "tests/support/Wait.h"
#include "tests/support/WidgetImage.h"

#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using platform::forms::ActivityIndicator;

namespace {

// The pixel halfway along the ray at degrees clockwise from twelve o'clock.
QColor AtAngle(const QImage& image, const ActivityIndicator& indicator, double degrees) {
    // With radii 30 and 40 the probe sits at 35, in the middle of a spoke. In the 160 by 110
    // image, 90 degrees gives (80 + 35, 55) = (115, 55); the cosine is subtracted because y grows
    // downwards.
    const double r = (indicator.InnerRadius() + indicator.OuterRadius()) / 2.0;
    const double radians = degrees * std::numbers::pi / 180.0;
    const int x = static_cast<int>(std::lround(image.width() / 2.0 + r * std::sin(radians)));
    const int y = static_cast<int>(std::lround(image.height() / 2.0 - r * std::cos(radians)));
    return image.pixelColor(x, y);
}

class ActivityIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        indicator.resize(160, 110);
        indicator.SetColor(QColor(135, 206, 235));
        indicator.SetInnerRadius(30);
        indicator.SetOuterRadius(40);
        indicator.SetSpokeCount(12);
        indicator.SetSpokeThickness(8);
        indicator.SetRotationInterval(100);
    }
    ActivityIndicator indicator;
};

} // namespace

TEST_F(ActivityIndicatorTest, PaintsSpokesAtTheirAnglesOnlyWhileActive) {
    const QImage idle = testing_support::PaintedImage(indicator);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(qAlpha(AtAngle(idle, indicator, 30.0 * i).rgba()), 0) << "spoke " << i;

    indicator.SetActive(true);
    const QImage ring = testing_support::PaintedImage(indicator);
    const QColor lead = AtAngle(ring, indicator, indicator.SpokeAngle(indicator.Position()));
    EXPECT_EQ(lead.rgba(), QColor(135, 206, 235).rgba());
    // One above the highest alpha, so the lead spoke passes the first comparison.
    int previousAlpha = 256;
    for (int behind = 0; behind < 12; ++behind) {
        SCOPED_TRACE(behind);
        // Runs below zero for most positions, so SpokeAngle has to accept negative numbers.
        const double angle = indicator.SpokeAngle(indicator.Position() - behind);
        const QColor spoke = AtAngle(ring, indicator, angle);
        EXPECT_GT(spoke.alpha(), 0);
        EXPECT_LT(spoke.alpha(), previousAlpha); // each spoke behind the lead is fainter
        // Twelve spokes stand 30 degrees apart, so 15 more is the middle of a gap.
        previousAlpha = spoke.alpha();
        // Between two spokes and inside the ring nothing is painted.
        EXPECT_EQ(AtAngle(ring, indicator, angle + 15.0).alpha(), 0);
        EXPECT_EQ(ring.pixelColor(80, 55).alpha(), 0);
    }
}

TEST_F(ActivityIndicatorTest, TurnsOneSpokeEachIntervalWhileActiveOnly) {
    EXPECT_FALSE(indicator.IsSpinning());
    indicator.SetActive(true);
    EXPECT_TRUE(indicator.IsSpinning());
    const int start = indicator.Position();
    // Shortened while already spinning, so the new interval must reach the running timer. The
    // modulo covers the turn from 11 back to 0.
    indicator.SetRotationInterval(5);
    EXPECT_TRUE(testing_support::WaitUntil([&] { return indicator.Position() == (start + 1) % 12; }, 2000));
    indicator.SetActive(false);
    EXPECT_FALSE(indicator.IsSpinning());
    const int stopped = indicator.Position();
    QEventLoop loop;
    // Long enough for several turns at an interval of 5 if the timer were still running.
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(indicator.Position(), stopped);
    EXPECT_LT(stopped, 12);
}

TEST_F(ActivityIndicatorTest, DegenerateSettingsAreKeptDrawable) {
    indicator.SetSpokeCount(0);
    indicator.SetRotationInterval(0);
    // Zero is raised to one for both settings, and a single spoke stands at twelve o'clock for
    // position 5 too.
    EXPECT_EQ(indicator.SpokeCount(), 1);
    EXPECT_EQ(indicator.RotationInterval(), 1);
    EXPECT_DOUBLE_EQ(indicator.SpokeAngle(5), 0.0);
    indicator.SetActive(true);
    EXPECT_GT(AtAngle(testing_support::PaintedImage(indicator), indicator, 0).alpha(), 0);
}
