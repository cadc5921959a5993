/*
 * Checks ShapeHistory, which keeps shapes oldest first under two limits, a count of 1001 and a
 * budget of pixel bytes. Add puts a shape at the back and drops from the front once a limit is
 * passed, Undo takes from the back, and PaintAll draws front to back. The tests tell shapes apart
 * by the x of their Bounds, so they can check order as well as number.
 */
#include "capture/shapes/BlurShape.h"
#include "capture/shapes/RectangleShape.h"
#include "capture/shapes/ShapeHistory.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <memory>

using capture::BlurShape;
using capture::RectangleShape;
using capture::ShapeHistory;

namespace {

// A shape told apart by its Bounds' x.
std::unique_ptr<RectangleShape> Numbered(int n, const QColor& color = Qt::red) {
    auto shape = std::make_unique<RectangleShape>();
    shape->Setup(QRect(n, 10, 20, 20), color, 3);
    return shape;
}

} // namespace

TEST(ShapeHistory, UndoRemovesTheNewestUntilEmpty) {
    ShapeHistory history;
    EXPECT_FALSE(history.Undo());
    history.Add(Numbered(1));
    history.Add(Numbered(2));
    EXPECT_TRUE(history.Undo());
    ASSERT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Shapes().back()->Bounds.x(), 1);
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(history.Count(), 0);
    EXPECT_FALSE(history.Undo());
    // A null shape is ignored, so later walks over Shapes() need not expect one.
    history.Add(nullptr);
    EXPECT_EQ(history.Count(), 0);
}

TEST(ShapeHistory, KeepsAtMost1001DroppingTheOldest) {
    ShapeHistory history;
    for (int i = 0; i < 1001; ++i)
        history.Add(Numbered(i));
    // Shapes 0 to 1000 fill the history exactly, so nothing has been dropped yet and 0 is still in
    // front.
    ASSERT_EQ(history.Count(), 1001);
    EXPECT_EQ(history.Shapes().front()->Bounds.x(), 0);

    history.Add(Numbered(1001));
    ASSERT_EQ(history.Count(), 1001);
    EXPECT_EQ(history.Shapes().front()->Bounds.x(), 1);
    EXPECT_EQ(history.Shapes().back()->Bounds.x(), 1001);

    history.Add(Numbered(1002));
    EXPECT_EQ(history.Count(), 1001);
    EXPECT_EQ(history.Shapes().front()->Bounds.x(), 2);
    // With 1002 added last, index 0 holds shape 2 and index 1000 holds shape 1002.
    for (int i = 0; i < history.Count(); ++i)
        ASSERT_EQ(history.Shapes()[static_cast<std::size_t>(i)]->Bounds.x(), i + 2) << "order kept";
}

TEST(ShapeHistory, PaintsOldestFirst) {
    ShapeHistory history;
    history.Add(Numbered(10, Qt::red));
    history.Add(Numbered(10, Qt::blue));
    // Both rectangles have the same bounds, so the pixel at (10, 20), halfway down their left
    // edge, shows whichever was painted last: blue first, then red once Undo has removed the blue
    // one.
    const auto paint = [&] {
        QImage canvas(40, 40, QImage::Format_ARGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        history.PaintAll(painter);
        painter.end();
        return canvas.pixel(10, 20);
    };
    EXPECT_EQ(paint(), qRgb(0, 0, 255));
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(paint(), qRgb(255, 0, 0));
}

TEST(ShapeHistory, ClearAndDisposeEmptyAndStayUsable) {
    ShapeHistory history;
    history.Add(Numbered(1));
    history.Clear();
    EXPECT_EQ(history.Count(), 0);
    history.Add(Numbered(2));
    history.Dispose();
    EXPECT_EQ(history.Count(), 0);
    EXPECT_FALSE(history.Undo());
    history.Add(Numbered(3));
    ASSERT_EQ(history.Count(), 1);
    EXPECT_EQ(history.Shapes().front()->Bounds.x(), 3);
}

TEST(ShapeHistory, PixelsHeldStayWithinTheByteBudgetDroppingTheOldest) {
    // One real blur across a 7680 x 2160 desktop; the others share its pixels, which the history
    // counts for each shape as it would count their own copies.
    QImage screenshot(7680, 2160, QImage::Format_RGB32);
    screenshot.fill(qRgb(40, 90, 160));
    BlurShape first;
    first.SetPenWidth(2);
    ASSERT_TRUE(first.CaptureBlur(screenshot, screenshot.rect()).ok());
    const qint64 each = first.Image.sizeInBytes();
    // The blur spans the whole screenshot at 4 bytes a pixel, 66,355,200 bytes, and the sums below
    // rely on that size.
    ASSERT_EQ(each, qint64(7680) * 2160 * 4);
    const auto blur = [&](int n) {
        auto shape = std::make_unique<BlurShape>();
        // QImage shares its buffer on assignment until one side is written to, so 200 shapes take
        // the memory of one image.
        shape->Image = first.Image;
        shape->Bounds = QRect(n, 0, 7680, 2160);
        return shape;
    };
    // Adds up the bytes afresh from the shapes present, as an independent check on the total that
    // PixelBytes() reports.
    const auto held = [](const ShapeHistory& h) {
        qint64 bytes = 0;
        for (const auto& shape : h.Shapes())
            if (const auto* b = dynamic_cast<const BlurShape*>(shape.get()))
                bytes += b->Image.sizeInBytes();
        return bytes;
    };

    ShapeHistory history;
    constexpr int kAdded = 200; // over 12 GiB of pixels without the budget
    for (int n = 0; n < kAdded; ++n) {
        history.Add(blur(n));
        if (n % 10 == 0)
            history.Add(Numbered(-n)); // shapes without pixels cost nothing
        ASSERT_LE(held(history), ShapeHistory::MaxPixelBytes) << "after blur " << n;
        ASSERT_EQ(history.PixelBytes(), held(history));
    }
    // The division rounds down to the number of whole blurs that fit the budget.
    const int kept = int(ShapeHistory::MaxPixelBytes / each);
    EXPECT_EQ(held(history), kept * each);
    EXPECT_EQ(history.Shapes().back()->Bounds.x(), kAdded - 1);
    // If 16 blurs fitted, for example, expected would run from 184 to 199 and end at 200. The
    // rectangles in between are skipped, and a gap or a swap among the blurs fails at once.
    int expected = kAdded - kept; // the oldest went first: the newest blurs remain, in order
    for (const auto& shape : history.Shapes()) {
        if (dynamic_cast<const BlurShape*>(shape.get())) {
            EXPECT_EQ(shape->Bounds.x(), expected++);
        }
    }
    EXPECT_EQ(expected, kAdded);

    // The newest shape is blur 199, since the last rectangle came after blur 190, so this Undo
    // gives back the bytes of one blur.
    EXPECT_TRUE(history.Undo());
    EXPECT_EQ(history.PixelBytes(), (kept - 1) * each);
    history.Clear();
    EXPECT_EQ(history.PixelBytes(), 0);

    // A single shape past the budget is the one the user just made: it stays, alone.
    auto huge = std::make_unique<BlurShape>();
    // 16384 x 16385 pixels of 4 bytes come to 1,073,807,360 bytes, one row more than 1 GiB.
    huge->Image = QImage(16384, 16385, QImage::Format_ARGB32);
    // An image that could not be allocated is null and holds no bytes, which would make the checks
    // below meaningless.
    ASSERT_FALSE(huge->Image.isNull());
    history.Add(blur(1));
    history.Add(std::move(huge));
    EXPECT_EQ(history.Count(), 1);
    EXPECT_GT(history.PixelBytes(), ShapeHistory::MaxPixelBytes);
}
