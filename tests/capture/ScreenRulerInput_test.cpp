// Keys, the context menu and dragging of the ruler.
#include "capture/tools/ScreenRulerForm.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>

using capture::ScreenRulerForm;

namespace {

class ScreenRulerInput : public ::testing::Test {
protected:
    void TearDown() override { delete ruler.data(); }

    QAction* Item(const char* name) const {
        QAction* item = ruler->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    bool Vertical() const { return Item("verticalMenuItem")->isChecked(); }

    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(ruler, &event);
    }

    bool ClosedAndDeleted() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ruler.isNull();
    }

    QPointer<ScreenRulerForm> ruler = new ScreenRulerForm;
};

TEST_F(ScreenRulerInput, StartsAsAWhiteTopMost400By75RulerCentredOnTheScreen) {
    EXPECT_EQ(ruler->size(), QSize(400, 75));
    EXPECT_DOUBLE_EQ(ruler->Opacity(), 0.65);
    EXPECT_FALSE(Vertical());
    EXPECT_TRUE(Item("transparentMenuItem")->isChecked());
    EXPECT_EQ(ruler->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(ruler->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(ruler->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(ruler->windowIcon().isNull());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(std::abs(ruler->geometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(ruler->geometry().center().y() - area.center().y()), 1);
}

TEST_F(ScreenRulerInput, EveryKeyOfTheTable) {
    constexpr auto Ctrl = Qt::ControlModifier;
    constexpr auto Shift = Qt::ShiftModifier;
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        QSize startSize; // the window as it lies before the key
        bool startVertical;
        double startOpacity;
        QPoint move; // expected change of the top-left corner
        QSize size;  // expected size after the key
        bool vertical;
        double opacity;
    };
    const QSize ruler400(400, 75);
    // clang-format off
    const Case cases[] = {
        {"Right", Qt::Key_Right, {}, ruler400, false, 0.65, {5, 0}, ruler400, false, 0.65},
        {"Shift+Right", Qt::Key_Right, Shift, ruler400, false, 0.65, {5, 0}, ruler400, false, 0.65},
        {"Ctrl+Right", Qt::Key_Right, Ctrl, ruler400, false, 0.65, {1, 0}, ruler400, false, 0.65},
        {"Ctrl+Shift+Right", Qt::Key_Right, Ctrl | Shift, ruler400, false, 0.65, {0, 0}, {401, 75}, false, 0.65},
        {"Left", Qt::Key_Left, {}, ruler400, false, 0.65, {-5, 0}, ruler400, false, 0.65},
        {"Ctrl+Left", Qt::Key_Left, Ctrl, ruler400, false, 0.65, {-1, 0}, ruler400, false, 0.65},
        {"Ctrl+Shift+Left", Qt::Key_Left, Ctrl | Shift, ruler400, false, 0.65, {0, 0}, {399, 75}, false, 0.65},
        {"Up", Qt::Key_Up, {}, ruler400, false, 0.65, {0, -5}, ruler400, false, 0.65},
        {"Shift+Up", Qt::Key_Up, Shift, ruler400, false, 0.65, {0, -5}, ruler400, false, 0.65},
        {"Ctrl+Up", Qt::Key_Up, Ctrl, ruler400, false, 0.65, {0, -1}, ruler400, false, 0.65},
        {"Ctrl+Shift+Up", Qt::Key_Up, Ctrl | Shift, ruler400, false, 0.65, {0, 0}, {400, 74}, false, 0.65},
        {"Down", Qt::Key_Down, {}, ruler400, false, 0.65, {0, 5}, ruler400, false, 0.65},
        {"Ctrl+Down", Qt::Key_Down, Ctrl, ruler400, false, 0.65, {0, 1}, ruler400, false, 0.65},
        {"Ctrl+Shift+Down", Qt::Key_Down, Ctrl | Shift, ruler400, false, 0.65, {0, 0}, {400, 76}, false, 0.65},
        // Resizing follows the window as it lies, not the scale.
        {"Ctrl+Shift+Right vertical", Qt::Key_Right, Ctrl | Shift, {75, 400}, true, 0.65, {0, 0}, {76, 400},
         true, 0.65},
        {"Ctrl+Shift+Down vertical", Qt::Key_Down, Ctrl | Shift, {75, 400}, true, 0.65, {0, 0}, {75, 401},
         true, 0.65},
        // No side shrinks below 10 pixels.
        {"Ctrl+Shift+Left at 10", Qt::Key_Left, Ctrl | Shift, {10, 75}, false, 0.65, {0, 0}, {10, 75}, false,
         0.65},
        {"Ctrl+Shift+Up at 10", Qt::Key_Up, Ctrl | Shift, {400, 10}, false, 0.65, {0, 0}, {400, 10}, false,
         0.65},
        {"Ctrl+Shift+Left at 11", Qt::Key_Left, Ctrl | Shift, {11, 75}, false, 0.65, {0, 0}, {10, 75}, false,
         0.65},
        {"Space", Qt::Key_Space, {}, ruler400, false, 0.65, {0, 0}, {75, 400}, true, 0.65},
        {"Space again", Qt::Key_Space, {}, {75, 400}, true, 0.65, {0, 0}, ruler400, false, 0.65},
        {"Space on a resized ruler", Qt::Key_Space, {}, {300, 40}, false, 0.65, {0, 0}, {40, 300}, true, 0.65},
        {"Page Up", Qt::Key_PageUp, {}, ruler400, false, 0.65, {0, 0}, ruler400, false, 0.75},
        {"Page Up at 0.95", Qt::Key_PageUp, {}, ruler400, false, 0.95, {0, 0}, ruler400, false, 1.0},
        {"Page Up at 1", Qt::Key_PageUp, {}, ruler400, false, 1.0, {0, 0}, ruler400, false, 1.0},
        {"Page Down", Qt::Key_PageDown, {}, ruler400, false, 0.65, {0, 0}, ruler400, false, 0.55},
        {"Page Down at 0.15", Qt::Key_PageDown, {}, ruler400, false, 0.15, {0, 0}, ruler400, false, 0.1},
        {"Page Down at 0.1", Qt::Key_PageDown, {}, ruler400, false, 0.1, {0, 0}, ruler400, false, 0.1},
        {"another key", Qt::Key_A, {}, ruler400, false, 0.65, {0, 0}, ruler400, false, 0.65},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (Vertical() != c.startVertical)
            Item("verticalMenuItem")->toggle();
        ruler->setGeometry(QRect(QPoint(300, 200), c.startSize));
        ruler->SetOpacity(c.startOpacity);
        Press(c.key, c.modifiers);
        EXPECT_EQ(ruler->pos(), QPoint(300, 200) + c.move);
        EXPECT_EQ(ruler->size(), c.size);
        EXPECT_EQ(Vertical(), c.vertical);
        EXPECT_NEAR(ruler->Opacity(), c.opacity, 1e-9);
    }
}

TEST_F(ScreenRulerInput, OpacityStepsAndTransparencyToggle) {
    QAction* transparent = Item("transparentMenuItem");
    // Opaque while unchecked, back to the opacity it had when checked again.
    transparent->trigger();
    EXPECT_FALSE(transparent->isChecked());
    EXPECT_DOUBLE_EQ(ruler->Opacity(), 1.0);
    transparent->trigger();
    EXPECT_TRUE(transparent->isChecked());
    EXPECT_DOUBLE_EQ(ruler->Opacity(), 0.65);

    // The keys and the other items work whatever the check says; the saved value is kept.
    transparent->trigger();
    Press(Qt::Key_PageDown);
    EXPECT_NEAR(ruler->Opacity(), 0.9, 1e-9);
    Item("opacity30MenuItem")->trigger();
    EXPECT_DOUBLE_EQ(ruler->Opacity(), 0.3);
    transparent->trigger();
    EXPECT_DOUBLE_EQ(ruler->Opacity(), 0.65);

    Item("moreOpaqueMenuItem")->trigger();
    EXPECT_NEAR(ruler->Opacity(), 0.75, 1e-9);
    Item("lessOpaqueMenuItem")->trigger();
    Item("lessOpaqueMenuItem")->trigger();
    EXPECT_NEAR(ruler->Opacity(), 0.55, 1e-9);
}

TEST_F(ScreenRulerInput, ContextMenuItemsInOrder) {
    auto* menu = ruler->findChild<QMenu*>(QStringLiteral("contextMenu"));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> top = menu->actions();
    ASSERT_EQ(top.size(), 5);
    ASSERT_NE(top[0]->menu(), nullptr);
    EXPECT_EQ(top[0]->menu()->objectName(), QStringLiteral("moveMenuItem"));
    EXPECT_EQ(top[1], Item("verticalMenuItem"));
    EXPECT_TRUE(top[1]->isCheckable());
    ASSERT_NE(top[2]->menu(), nullptr);
    EXPECT_EQ(top[2]->menu()->objectName(), QStringLiteral("opacityMenuItem"));
    EXPECT_TRUE(top[3]->isSeparator());
    EXPECT_EQ(top[4], Item("exitMenuItem"));

    const QList<QAction*> moves = top[0]->menu()->actions();
    ASSERT_EQ(moves.size(), 4);
    struct Move {
        QAction* item;
        QPoint delta;
    };
    for (const Move& m : {Move{Item("moveUpMenuItem"), {0, -5}}, Move{Item("moveDownMenuItem"), {0, 5}},
                          Move{Item("moveLeftMenuItem"), {-5, 0}}, Move{Item("moveRightMenuItem"), {5, 0}}}) {
        SCOPED_TRACE(m.item->objectName().toStdString());
        EXPECT_TRUE(moves.contains(m.item));
        const QPoint before = ruler->pos();
        m.item->trigger();
        EXPECT_EQ(ruler->pos(), before + m.delta);
    }

    Item("verticalMenuItem")->trigger();
    EXPECT_EQ(ruler->size(), QSize(75, 400));

    const QList<QAction*> opacity = top[2]->menu()->actions();
    ASSERT_EQ(opacity.size(), 15);
    EXPECT_EQ(opacity[0], Item("transparentMenuItem"));
    EXPECT_TRUE(opacity[1]->isSeparator());
    EXPECT_EQ(opacity[2], Item("moreOpaqueMenuItem"));
    EXPECT_EQ(opacity[3], Item("lessOpaqueMenuItem"));
    EXPECT_TRUE(opacity[4]->isSeparator());
    for (int n = 1; n <= 10; ++n) {
        QAction* item = opacity[4 + n];
        SCOPED_TRACE(n);
        EXPECT_EQ(item->text(), QStringLiteral("%1%").arg(n * 10));
        EXPECT_EQ(item->data().toInt(), n * 10);
        item->trigger();
        EXPECT_DOUBLE_EQ(ruler->Opacity(), n / 10.0);
    }
}

TEST_F(ScreenRulerInput, EscapeAndExitClose) {
    ruler->show();
    Press(Qt::Key_Escape);
    EXPECT_TRUE(ClosedAndDeleted());

    ruler = new ScreenRulerForm;
    ruler->show();
    Item("exitMenuItem")->trigger();
    EXPECT_TRUE(ClosedAndDeleted());
}

TEST_F(ScreenRulerInput, RepaintTimerRunsWhileShownAndStopsOnClose) {
    auto* timer = ruler->findChild<QTimer*>(QStringLiteral("redrawTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 10);
    EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(timer->isActive());
    ruler->show();
    EXPECT_TRUE(timer->isActive());
    ruler->close();
    EXPECT_FALSE(timer->isActive()); // the timer itself goes with the deferred deletion
}

// Offscreen there is no window manager to take the drag over, so the helper's own drag runs.
TEST_F(ScreenRulerInput, DraggingMovesInTheMiddleAndResizesFromTheEdgeBand) {
    struct Case {
        const char* name;
        QPoint press; // in the ruler
        QPoint drag;
        QRect expected; // relative to a 400 x 75 ruler at (300, 200)
    };
    const Case cases[] = {
        {"middle moves", {200, 37}, {30, -20}, {330, 180, 400, 75}},
        {"just inside the right band stays a move", {394, 37}, {10, 0}, {310, 200, 400, 75}},
        {"right band", {395, 37}, {25, 0}, {300, 200, 425, 75}},
        {"left band", {4, 37}, {20, 0}, {320, 200, 380, 75}},
        {"top-left corner", {1, 1}, {-10, -10}, {290, 190, 410, 85}},
        {"bottom band", {200, 74}, {0, 15}, {300, 200, 400, 90}},
        {"bottom band stops at the minimum", {200, 72}, {0, -200}, {300, 200, 400, 10}},
        {"top band keeps the bottom edge at the minimum", {200, 0}, {0, 300}, {300, 265, 400, 10}},
    };
    ruler->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ruler->setGeometry(300, 200, 400, 75);
        QCoreApplication::processEvents();
        const QPoint global = QPoint(300, 200) + c.press;
        auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, QPointF(at - QPoint(300, 200)), QPointF(at), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(ruler, &event);
        };
        send(QEvent::MouseButtonPress, global, Qt::LeftButton);
        send(QEvent::MouseMove, global + c.drag / 2, Qt::LeftButton);
        send(QEvent::MouseMove, global + c.drag, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, global + c.drag, Qt::NoButton);
        // Moves after the release no longer drag.
        send(QEvent::MouseMove, global + c.drag + QPoint(40, 40), Qt::NoButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(ruler->geometry(), c.expected);
    }
}

} // namespace
