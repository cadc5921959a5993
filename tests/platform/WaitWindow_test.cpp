/*
 * Runs work through WaitWindow::Run and checks when the message window exists, that other windows
 * still paint, and that nested or throwing runs leave the right current window behind. The work
 * reports what it saw through locals captured by reference, which the checks after Run then read.
 */
#include "platform/forms/WaitWindow.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>
#include <stdexcept>

using platform::forms::WaitWindow;

namespace {

class CountingWidget : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

} // namespace

TEST(WaitWindow, MessageOnlyOnceTheWorkLastsPastTheDelay) {
    struct Case {
        const char* name;
        int delayMs;
        bool shown;
    };
    // 1000 * 1000 ms is almost 17 minutes, so three pumps can't outlast it; a delay of 0 has
    // already run out at the first pump.
    const Case cases[] = {{"short work", 1000 * 1000, false}, {"long work", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        bool sawWindow = false;
        QString message;
        WaitWindow::Run(
            [&] {
                ++runs;
                EXPECT_EQ(WaitWindow::Current(), nullptr) << "nothing before the first pump";
                for (int i = 0; i < 3; ++i)
                    WaitWindow::Pump();
                if (WaitWindow* window = WaitWindow::Current()) {
                    sawWindow = window->isVisible();
                    message = window->Message();
                }
            },
            QStringLiteral("Working"), true, c.delayMs);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(sawWindow, c.shown);
        EXPECT_EQ(message, c.shown ? QStringLiteral("Working") : QString());
        EXPECT_EQ(WaitWindow::Current(), nullptr) << "gone when the work is done";
    }
}

TEST(WaitWindow, WindowsKeepPaintingWhileTheWorkPumps) {
    CountingWidget widget;
    widget.resize(50, 50);
    widget.show();
    WaitWindow::Pump();
    int before = 0;
    int during = 0;
    WaitWindow::Run(
        [&] {
            before = widget.paints;
            // update() only queues a paint, so the count can't rise until Pump delivers it.
            widget.update();
            WaitWindow::Pump();
            during = widget.paints;
        },
        QStringLiteral("Working"), true, 0);
    EXPECT_GT(during, before);
}

TEST(WaitWindow, FailingWorkLeavesNoWindowAndNestedRunsRestoreTheOuter) {
    WaitWindow* outer = nullptr;
    EXPECT_THROW(WaitWindow::Run(
                     [&] {
                         WaitWindow::Pump();
                         outer = WaitWindow::Current();
                         WaitWindow::Run([] { WaitWindow::Pump(); }, QStringLiteral("inner"), false, 0);
                         EXPECT_EQ(WaitWindow::Current(), outer);
                         throw std::runtime_error("failed");
                     },
                     QStringLiteral("outer"), true, 0),
                 std::runtime_error);
    // If both were null, the comparison with outer inside the work would pass without proving
    // anything.
    EXPECT_NE(outer, nullptr);
    EXPECT_EQ(WaitWindow::Current(), nullptr);
    // Current() being null doesn't prove the widget is gone, so Qt's own list is searched by
    // object name.
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("waitWindow"));
}
