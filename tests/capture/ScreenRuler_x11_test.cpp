// Rulers on a real X server: their pointer lines follow the system pointer, several at once,
// and the window manager moves and resizes them by dragging.
#include "capture/tools/ScreenRulerForm.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"
#include "tests/support/Xdotool.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

using capture::ScreenRulerForm;
using testing_support::WaitUntil;

using namespace testing_support::xdotool;

namespace {


void WarpPointer(QPoint to) {
    Xdotool({QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
}

// What the ruler's window shows on the X server.
QImage Shown(ScreenRulerForm* ruler) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(ruler->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool IsPureRed(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60;
}

// The columns (or rows, for a vertical ruler) painted red from one long edge to the other.
QList<int> RedLines(const QImage& image, bool vertical) {
    QList<int> lines;
    const int along = vertical ? image.height() : image.width();
    const int across = vertical ? image.width() : image.height();
    for (int a = 0; a < along; ++a) {
        bool whole = true;
        for (int t = 0; t < across && whole; ++t)
            whole = IsPureRed(vertical ? image.pixel(t, a) : image.pixel(a, t));
        if (whole)
            lines.append(a);
    }
    return lines;
}

struct PressSeen : QObject {
    bool seen = false;
    bool eventFilter(QObject*, QEvent* event) override {
        // After the ruler's own handling, which is where the drag is handed on.
        if (event->type() == QEvent::MouseButtonPress)
            QMetaObject::invokeMethod(this, [this] { seen = true; }, Qt::QueuedConnection);
        return false;
    }
};

class ScreenRulerX11 : public ::testing::Test {
protected:
    void TearDown() override {
        for (const QPointer<ScreenRulerForm>& ruler : rulers)
            delete ruler.data();
    }

    ScreenRulerForm* Open(QPoint at, bool vertical) {
        auto* ruler = new ScreenRulerForm;
        rulers.append(ruler);
        if (vertical)
            ruler->findChild<QAction*>(QStringLiteral("verticalMenuItem"))->trigger();
        ruler->move(at);
        ruler->show();
        EXPECT_TRUE(WaitUntil([ruler] { return ruler->windowHandle() && ruler->windowHandle()->isExposed(); }));
        EXPECT_TRUE(WaitUntil([ruler, at] { return ruler->pos() == at; })) << "the window manager moved it";
        return ruler;
    }

    // Waits until the ruler shows exactly one red line, at the position along it.
    static bool ShowsLineAt(ScreenRulerForm* ruler, bool vertical, int position) {
        QList<int> last;
        const bool seen = WaitUntil([&] {
            last = RedLines(Shown(ruler), vertical);
            return last == QList<int>{position};
        });
        if (!seen) {
            std::string found;
            for (int p : last)
                found += std::to_string(p) + " ";
            ADD_FAILURE() << "expected the red line at " << position << ", found: " << found;
        }
        return seen;
    }

    QList<QPointer<ScreenRulerForm>> rulers;
};

TEST_F(ScreenRulerX11, TwoRulersFollowTheWarpedPointerAndOutliveEachOther) {
    ScreenRulerForm* horizontal = Open(QPoint(100, 100), false); // 400 x 75
    ScreenRulerForm* vertical = Open(QPoint(700, 150), true);    // 75 x 400
    ASSERT_EQ(vertical->size(), QSize(75, 400));

    WarpPointer({300, 400});
    ShowsLineAt(horizontal, false, 200);
    ShowsLineAt(vertical, true, 250);

    WarpPointer({420, 300});
    ShowsLineAt(horizontal, false, 320);
    ShowsLineAt(vertical, true, 150);

    // Closing one leaves the other following the pointer.
    horizontal->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(rulers[0].isNull());
    WarpPointer({50, 520});
    ShowsLineAt(vertical, true, 370);
}

TEST_F(ScreenRulerX11, WindowManagerMovesAndResizesByDragging) {
    ScreenRulerForm* ruler = Open(QPoint(200, 300), false);
    const QRect start = ruler->geometry();
    testing_support::X11TestClient server;
    const auto shown = [&] { return server.ScreenRect(std::uint32_t(ruler->winId())); };
    // In steps, as a hand would, each once the window manager has followed the one before: a
    // motion made before it has taken the drag over is never seen by it, and a release before it
    // has followed the last motion ends the drag short.
    auto drag = [&](QPoint from, QPoint to) {
        WarpPointer(from);
        PressSeen pressed;
        ruler->installEventFilter(&pressed);
        Xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
        ASSERT_TRUE(WaitUntil([&] { return pressed.seen; })) << "the press never reached the ruler";
        ruler->removeEventFilter(&pressed);
        // The ruler has handed the drag to the window manager; give it the time to take it.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        for (int i = 1; i <= 4; ++i) {
            const QRect before = shown();
            WarpPointer(from + (to - from) * i / 4);
            EXPECT_TRUE(WaitUntil([&] {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                return shown() != before;
            })) << "the window manager did not follow step " << i;
        }
        QRect last = shown();
        EXPECT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            const QRect now = shown();
            const bool still = now == last;
            last = now;
            return still;
        })) << "the window never came to rest";
        Xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    };

    drag(start.topLeft() + QPoint(200, 37), start.topLeft() + QPoint(260, 77));
    EXPECT_TRUE(WaitUntil([&] { return ruler->geometry() == start.translated(60, 40); }))
        << ruler->geometry().x() << "," << ruler->geometry().y();

    const QRect moved = ruler->geometry();
    drag(moved.topLeft() + QPoint(398, 37), moved.topLeft() + QPoint(448, 37));
    EXPECT_TRUE(WaitUntil([&] { return ruler->size() == QSize(450, 75); }))
        << ruler->width() << "x" << ruler->height();
    EXPECT_EQ(ruler->pos(), moved.topLeft());
}

} // namespace
