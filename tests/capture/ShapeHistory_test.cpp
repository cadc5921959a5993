#include "capture/shapes/RectangleShape.h"
#include "capture/shapes/ShapeHistory.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>
#include <memory>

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
    history.Add(nullptr);
    EXPECT_EQ(history.Count(), 0);
}

TEST(ShapeHistory, KeepsAtMost1001DroppingTheOldest) {
    ShapeHistory history;
    for (int i = 0; i < 1001; ++i)
        history.Add(Numbered(i));
    ASSERT_EQ(history.Count(), 1001);
    EXPECT_EQ(history.Shapes().front()->Bounds.x(), 0);

    history.Add(Numbered(1001));
    ASSERT_EQ(history.Count(), 1001);
    EXPECT_EQ(history.Shapes().front()->Bounds.x(), 1);
    EXPECT_EQ(history.Shapes().back()->Bounds.x(), 1001);

    history.Add(Numbered(1002));
    EXPECT_EQ(history.Count(), 1001);
    EXPECT_EQ(history.Shapes().front()->Bounds.x(), 2);
    for (int i = 0; i < history.Count(); ++i)
        ASSERT_EQ(history.Shapes()[static_cast<std::size_t>(i)]->Bounds.x(), i + 2) << "order kept";
}

TEST(ShapeHistory, PaintsOldestFirst) {
    ShapeHistory history;
    history.Add(Numbered(10, Qt::red));
    history.Add(Numbered(10, Qt::blue));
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
