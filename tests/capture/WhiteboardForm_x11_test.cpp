// The standalone whiteboard on a real X server, driven by real pointer input (xdotool) over a
// foreign window with a pattern, so that the frozen desktop has something to lose.
#include "capture/Resources.h"
#include "capture/toolbar/DrawToolbar.h"
#include "capture/toolbar/ToolStrip.h"
#include "capture/toolbar/ToolStripItem.h"
#include "capture/whiteboard/WhiteboardForm.h"
#include "platform/x11/ScreenCapture.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"
#include "tests/support/Xdotool.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace capture;
using platform::forms::DialogResult;
using testing_support::WaitUntil;
using testing_support::X11TestClient;
using namespace testing_support::xdotool;

namespace {

TEST(WhiteboardFormX11, DrawnRectangleIsAllTheAcceptedImageChanges) {
    X11TestClient windows;
    ASSERT_TRUE(windows.Ok());
    const QRect area(100, 100, 600, 400);
    QImage pattern(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < pattern.height(); ++y)
        for (int x = 0; x < pattern.width(); ++x)
            pattern.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
    // A managed window: an override-redirect one would stay above the whiteboard.
    const std::uint32_t patterned = windows.CreateTopLevel(area);
    windows.Map(patterned);
    ASSERT_TRUE(windows.WaitManaged({patterned}));
    windows.Paint(patterned, pattern);
    ASSERT_TRUE(WaitUntil([&] { return platform::x11::ScreenCapture::CaptureRectangle(area) == pattern; }));
    MoveTo({20, 20});

    WhiteboardForm form;
    const QImage frozen = form.screenImage.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(frozen.copy(area), pattern);
    const QRect drawn(200, 200, 250, 150);

    QTimer::singleShot(0, &form, [&] {
        // The start tip comes up once the toolbar is in its place and the window active.
        const bool ready = WaitUntil([] { return QToolTip::isVisible(); });
        EXPECT_TRUE(ready);
        if (ready) {
            ToolStrip& strip = form.Toolbar()->Strip();
            Click(
                strip.mapToGlobal(strip.ItemBounds(strip.Item(QStringLiteral("rectangleButton"))).center()));
            EXPECT_EQ(form.Toolbar()->CurrentTool(), DrawStyle::Rectangle);
            Drag(drawn.topLeft(), drawn.topLeft() + QPoint(drawn.width(), drawn.height()));
            Click({800, 600}, 3);
            QMenu* menu = form.ContextMenu();
            if (WaitUntil([&] { return menu->isVisible(); })) {
                QAction* accept = menu->findChild<QAction*>(QStringLiteral("acceptMenuItem"));
                Click(menu->mapToGlobal(menu->actionGeometry(accept).center()));
            } else {
                ADD_FAILURE() << "the context menu did not open";
            }
        }
        WaitUntil([&] { return !form.isVisible(); });
        if (form.isVisible())
            form.CancelAndClose();
    });
    ASSERT_EQ(form.ShowDialog(), DialogResult::OK);

    const QImage result = form.Image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(result.size(), frozen.size());
    // A 2-pixel pen centred on the rectangle's edges, with a pixel of antialiasing either side.
    constexpr int kBand = 2;
    const QRect outer = drawn.adjusted(-kBand, -kBand, kBand, kBand);
    const QRect inner = drawn.adjusted(kBand, kBand, -kBand, -kBand);
    int changed = 0;
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x) {
            if (result.pixel(x, y) == frozen.pixel(x, y))
                continue;
            ++changed;
            const QPoint p(x, y);
            ASSERT_TRUE(outer.contains(p) && !inner.contains(p))
                << "changed off the outline at " << x << "," << y;
        }
    // Each edge is drawn along its whole length.
    const int perimeter = 2 * (drawn.width() + drawn.height());
    EXPECT_GE(changed, perimeter);
    for (const QPoint& mid :
         {QPoint(drawn.center().x(), drawn.top()), QPoint(drawn.center().x(), drawn.top() + 150),
          QPoint(drawn.left(), drawn.center().y()), QPoint(drawn.left() + 250, drawn.center().y())})
        EXPECT_NE(result.pixel(mid), frozen.pixel(mid)) << mid.x() << "," << mid.y();
    windows.DestroyWindow(patterned);
    windows.Sync();
}

TEST(WhiteboardFormX11, StartTipIsStillShownASecondLater) {
    WhiteboardForm form;
    bool shown = false;
    QString text;
    // Looked at from the window's own loop, which handles its first show before its activation.
    QTimer::singleShot(1000, &form, [&] {
        shown = QToolTip::isVisible();
        text = QToolTip::text();
        form.CancelAndClose();
    });
    form.ShowDialog();
    EXPECT_TRUE(shown);
    EXPECT_EQ(text, Resources::ToolTipStartWhiteboard());
}

} // namespace
