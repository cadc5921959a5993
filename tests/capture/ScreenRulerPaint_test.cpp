// The ruler's picture, painted with a pointer the test puts in place.
#include "capture/FontFamilies.h"
#include "capture/tools/ScreenRulerForm.h"

#include <QAction>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>

using capture::ScreenRulerForm;

namespace {

constexpr QPoint Away(-1000, -1000); // client point whose line and label fall outside

bool IsBlack(QRgb c) {
    return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90;
}
bool IsPureRed(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}
bool IsReddish(QRgb c) {
    return qRed(c) > qGreen(c) + 80 && qRed(c) > qBlue(c) + 80;
}

template <typename Pred> int Count(const QImage& image, const QRect& area, Pred pred) {
    int n = 0;
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += pred(image.pixel(x, y)) ? 1 : 0;
    return n;
}

// The tick the scale should show at position i reaching depth d from a long edge.
bool TickReaches(int i, int d) {
    if (i % 2 != 0)
        return false;
    const int tick = i % 100 == 0 ? 15 : i % 10 == 0 ? 10 : 5;
    return d < tick;
}

class ScreenRulerPaint : public ::testing::Test {
protected:
    // The ruler deletes itself on close; a test that does not close it deletes it here.
    void TearDown() override { delete ruler.data(); }

    QImage Paint(QPoint clientPointer) {
        ScreenRulerForm* r = ruler;
        r->SetPointerSource([r, clientPointer] { return r->mapToGlobal(clientPointer); });
        return r->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    void TurnVertical() { ruler->findChild<QAction*>(QStringLiteral("verticalMenuItem"))->trigger(); }

    QPointer<ScreenRulerForm> ruler = new ScreenRulerForm;
    const QFontMetrics metrics{QFont(capture::FontFamilies::Ruler(), 10)};
};

TEST_F(ScreenRulerPaint, TicksGrowInFromBothLongEdges) {
    const QImage image = Paint(Away);
    ASSERT_EQ(image.size(), QSize(400, 75));
    const int bottom = image.height() - 1;
    for (int i = 1; i < 399; ++i) {       // 0 and 399 are the frame
        for (int d : {4, 6, 9, 11, 14}) { // just inside and just past each tick length
            SCOPED_TRACE(testing::Message() << "position " << i << " depth " << d);
            EXPECT_EQ(IsBlack(image.pixel(i, d)), TickReaches(i, d));
            EXPECT_EQ(IsBlack(image.pixel(i, bottom - d)), TickReaches(i, d));
        }
    }
    // The frame: all four sides.
    EXPECT_EQ(Count(image, QRect(0, 0, 400, 1), IsBlack), 400);
    EXPECT_EQ(Count(image, QRect(0, bottom, 400, 1), IsBlack), 400);
    EXPECT_EQ(Count(image, QRect(0, 0, 1, 75), IsBlack), 75);
    EXPECT_EQ(Count(image, QRect(399, 0, 1, 75), IsBlack), 75);
}

TEST_F(ScreenRulerPaint, HundredsAreNumberedAtBothEdgesAndTheLengthInTheMiddle) {
    const QImage image = Paint(Away);
    const int h = metrics.height();
    const int thickness = image.height();
    auto topLabel = [&](int i) { return QRect(i + 1, 15, 40, h); };
    auto bottomLabel = [&](int i) { return QRect(i + 1, thickness - 15 - h, 40, h); };
    for (int i : {0, 100, 200, 300}) {
        SCOPED_TRACE(i);
        EXPECT_GT(Count(image, topLabel(i), IsBlack), 5);
        // The same number at both edges: the two label boxes are the same picture.
        EXPECT_EQ(image.copy(topLabel(i)), image.copy(bottomLabel(i)));
    }
    EXPECT_NE(image.copy(topLabel(100)), image.copy(topLabel(200)));
    for (int i : {50, 150, 250, 350}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Count(image, topLabel(i), IsBlack), 0);
        EXPECT_EQ(Count(image, bottomLabel(i), IsBlack), 0);
    }
    const QRect length(10, thickness / 2 - h / 2, metrics.horizontalAdvance(QStringLiteral("400 px")), h);
    EXPECT_GT(Count(image, length, IsBlack), 10);
    // Nothing of it strays outside its box along the scale's middle band.
    EXPECT_EQ(Count(image, QRect(length.right() + 2, length.top(), 30, h), IsBlack), 0);
}

TEST_F(ScreenRulerPaint, PointerLineAndLabelAreRed) {
    const QImage image = Paint(QPoint(250, 40));
    const int thickness = image.height();
    EXPECT_EQ(Count(image, QRect(250, 0, 1, thickness), IsPureRed), thickness);
    // Only the label lies beside the line, starting 2 pixels to its right.
    EXPECT_EQ(Count(image, QRect(0, 0, 250, thickness), IsReddish), 0);
    const QRect label(252, thickness / 2 - 5, 60, 20);
    EXPECT_GT(Count(image, label, IsReddish), 10);
    EXPECT_EQ(Count(image, QRect(251, 0, 149, thickness), IsReddish), Count(image, label, IsReddish));
}

TEST_F(ScreenRulerPaint, PointerOutsideTheRulerLeavesNoMark) {
    for (QPoint p : {QPoint(-60, 30), QPoint(400, 30), QPoint(5000, -20)}) {
        SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
        const QImage image = Paint(p);
        EXPECT_EQ(Count(image, image.rect(), IsReddish), 0);
    }
    // Across the ruler the position does not matter, only along it.
    const QImage above = Paint(QPoint(120, -300));
    EXPECT_EQ(Count(above, QRect(120, 0, 1, 75), IsPureRed), 75);
}

TEST_F(ScreenRulerPaint, VerticalRulerIsTheHorizontalOneTurnedWithItsTopEdgeOnTheRight) {
    const QImage horizontal = Paint(Away);
    TurnVertical();
    ASSERT_EQ(ruler->size(), QSize(75, 400));
    const QImage vertical = Paint(Away);
    ASSERT_EQ(vertical.size(), QSize(75, 400));
    const int w = vertical.width();
    // The tick bands along both long edges, pixel for pixel: (a, t) is drawn at (w - 1 - t, a).
    int mismatches = 0;
    for (int a = 0; a < 400; ++a)
        for (int t = 0; t < 75; ++t)
            if ((t < 15 || t >= 61) && horizontal.pixel(a, t) != vertical.pixel(w - 1 - t, a))
                ++mismatches;
    EXPECT_EQ(mismatches, 0);
    // Spot checks that fix the direction: the 15-pixel tick of 100 on the right edge.
    EXPECT_TRUE(IsBlack(vertical.pixel(w - 1 - 12, 100)));
    EXPECT_FALSE(IsBlack(vertical.pixel(w - 1 - 12, 110)));
    EXPECT_FALSE(IsBlack(vertical.pixel(w - 1 - 3, 101)));
}

TEST_F(ScreenRulerPaint, VerticalPointerLineFollowsThePointersHeight) {
    TurnVertical();
    const QImage image = Paint(QPoint(30, 150));
    EXPECT_EQ(Count(image, QRect(0, 150, image.width(), 1), IsPureRed), image.width());
    EXPECT_EQ(Count(image, QRect(0, 0, image.width(), 150), IsReddish), 0);
    // The label runs downwards from 2 pixels below the line, across the middle of the ruler.
    const int t = image.width() / 2 - 5;
    EXPECT_GT(Count(image, QRect(0, 152, image.width() - t, 60), IsReddish), 10);
}

} // namespace
