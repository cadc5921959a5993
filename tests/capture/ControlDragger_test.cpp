/*
 * Feeds hand-made mouse events to a handle widget and checks where ControlDragger puts the target,
 * which cursor shows and who holds the mouse grab. Each test attaches the dragger to the fixture's
 * widgets and then plays presses, moves and releases in host coordinates. The handle is a child of
 * the target and travels with it, so the fixture converts each point at the moment it is sent.
 */
#include "capture/toolbar/ControlDragger.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace capture {
namespace {

// A host with a target at (50, 50) and a strip-like handle across the target's top.
struct Fixture {
    Fixture() {
        host.resize(400, 300);
        target = new QWidget(&host);
        target->setGeometry(50, 50, 100, 40);
        handle = new QWidget(target);
        handle->setGeometry(0, 0, 100, 20);
        host.show();
    }

    // The pointer is given in host coordinates, as the user sees it; the handle receives it
    // in its own, which change as the target moves.
    void Send(QEvent::Type type, QPoint inHost, Qt::MouseButton button, Qt::MouseButtons held) {
        // Once the handle is deleted the QPointer reads null, and later events go to the host
        // instead.
        QWidget* receiver = handle ? handle.data() : &host;
        // The same host point maps differently after a move: with the target at (65, 60), host
        // (90, 75) is local (25, 15), while before any drag it would be (40, 25).
        const QPointF local = receiver->mapFrom(&host, inHost);
        QMouseEvent e(type, local, receiver->mapToGlobal(local), button, held, Qt::NoModifier);
        QApplication::sendEvent(receiver, &e);
    }
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        Send(QEvent::MouseButtonPress, p, b, b);
    }
    void Move(QPoint p, Qt::MouseButtons held = Qt::LeftButton) {
        // Qt reports a move with no causing button; the held ones appear only in the button mask.
        Send(QEvent::MouseMove, p, Qt::NoButton, held);
    }
    void Release(QPoint p, Qt::MouseButton b = Qt::LeftButton) {
        Send(QEvent::MouseButtonRelease, p, b, Qt::NoButton);
    }

    // Members are destroyed in reverse order, so the dragger goes first, while the widgets it is
    // attached to still exist.
    QWidget host;
    QWidget* target;
    QPointer<QWidget> handle;
    ControlDragger dragger;
};

TEST(ControlDragger, FollowsThePointerOnTheAllowedAxes) {
    struct Case {
        const char* name;
        ControlDragger::Direction direction;
        Qt::MouseButton button;
        QPoint expected;
    };
    const Case cases[] = {
        {"any", ControlDragger::Direction::Any, Qt::LeftButton, {80, 70}},
        {"horizontal", ControlDragger::Direction::Horizontal, Qt::LeftButton, {80, 50}},
        {"vertical", ControlDragger::Direction::Vertical, Qt::LeftButton, {50, 70}},
        {"right button drags too", ControlDragger::Direction::Any, Qt::RightButton, {80, 70}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.dragger.Attach(f.handle, f.target, c.direction);
        f.Press({60, 55}, c.button);
        EXPECT_TRUE(f.dragger.IsDragging());
        // The press at (60, 55) less the target's corner at (50, 50).
        EXPECT_EQ(f.dragger.MouseDownOffset(), QPoint(10, 5));
        f.Move({75, 65}, c.button);
        // Two moves in a row check that the handle's own shift is allowed for: (90, 75) less the
        // offset (10, 5) gives (80, 70), with no error added by the first step.
        f.Move({90, 75}, c.button);
        EXPECT_EQ(f.target->pos(), c.expected);
        f.Release({90, 75}, c.button);
        EXPECT_FALSE(f.dragger.IsDragging());
        // After the release the pointer may wander without taking the target along.
        f.Move({200, 200}, Qt::NoButton);
        EXPECT_EQ(f.target->pos(), c.expected);
    }
}

TEST(ControlDragger, PinsAtZeroWhileTheOtherAxisFollows) {
    Fixture f;
    f.dragger.Attach(f.handle, f.target, ControlDragger::Direction::Any);
    f.Press({60, 55});
    // Less the offset this would be (-50, 120). Only x is held at 0, and y still follows.
    f.Move({-40, 125});
    EXPECT_EQ(f.target->pos(), QPoint(0, 120));
    // The offset from the press survives the pinning: 160 - 10 gives 150, while -35 is held at 0.
    f.Move({160, -30});
    EXPECT_EQ(f.target->pos(), QPoint(150, 0));
    f.Move({-500, -500});
    EXPECT_EQ(f.target->pos(), QPoint(0, 0));
    // Nothing stops it on the right or at the bottom.
    f.Move({900, 900});
    EXPECT_GT(f.target->x() + f.target->width(), f.host.width());
    EXPECT_GT(f.target->y(), f.host.height());
}

TEST(ControlDragger, CursorAndCaptureFollowTheDrag) {
    Fixture f;
    f.dragger.Attach(f.handle, f.target, ControlDragger::Direction::Any);
    // A cursor that the dragger does not set itself, so each change below can be told apart. The
    // release leaves an arrow and does not bring the cross back.
    f.handle->setCursor(Qt::CrossCursor);
    f.Press({60, 55});
    EXPECT_EQ(f.handle->cursor().shape(), Qt::CrossCursor); // not before the first move
    EXPECT_EQ(QWidget::mouseGrabber(), f.handle.data());
    f.Move({70, 60});
    EXPECT_EQ(f.handle->cursor().shape(), Qt::SizeAllCursor);
    f.Release({70, 60});
    EXPECT_EQ(f.handle->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST(ControlDragger, MovesWithoutAPressStartOnlyWithTheLeftButton) {
    Fixture f;
    f.dragger.Attach(f.handle, f.target, ControlDragger::Direction::Any);
    f.Move({60, 55}, Qt::RightButton);
    EXPECT_FALSE(f.dragger.IsDragging());
    // Left and right together do not count either: a drag without a press needs the left button
    // alone.
    f.Move({60, 55}, Qt::LeftButton | Qt::RightButton);
    EXPECT_FALSE(f.dragger.IsDragging());
    f.Move({60, 55}, Qt::LeftButton); // the press went to an item of the strip
    EXPECT_TRUE(f.dragger.IsDragging());
    // The move that starts a drag only fixes the offset, here (10, 5), so the target does not
    // jump. The next move shifts it by the difference (10, 5).
    EXPECT_EQ(f.target->pos(), QPoint(50, 50));
    f.Move({70, 60});
    EXPECT_EQ(f.target->pos(), QPoint(60, 55));
    // A move with no button held ends the drag without moving.
    f.Move({100, 100}, Qt::NoButton);
    EXPECT_FALSE(f.dragger.IsDragging());
    EXPECT_EQ(f.target->pos(), QPoint(60, 55));
    f.Release({100, 100});
}

TEST(ControlDragger, TheTargetItselfCanBeTheHandle) {
    Fixture f;
    // Points the fixture's events at the target too, to match the Attach overload that takes a
    // single widget.
    f.handle = f.target;
    f.dragger.Attach(f.target, ControlDragger::Direction::Vertical);
    EXPECT_EQ(f.dragger.Target(), f.target);
    f.Press({60, 55});
    f.Move({100, 95});
    // Only y follows: 95 less the offset 5 is 90, and x stays at 50 although the pointer moved 40
    // to the right.
    EXPECT_EQ(f.target->pos(), QPoint(50, 90));
    f.Release({100, 95});
}

TEST(ControlDragger, HandleDestroyedDuringADragDetaches) {
    Fixture f;
    f.dragger.Attach(f.handle, f.target, ControlDragger::Direction::Any);
    f.Press({60, 55});
    f.Move({70, 60});
    // Deleted in mid-drag, with the grab still held. The dragger has to drop the drag, both
    // widgets and the grab without a release event.
    delete f.handle.data();
    EXPECT_FALSE(f.dragger.IsDragging());
    EXPECT_EQ(f.dragger.Handle(), nullptr);
    EXPECT_EQ(f.dragger.Target(), nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    const QPoint before = f.target->pos();
    f.Move({200, 200}); // now reaches the host, which nothing watches
    EXPECT_EQ(f.target->pos(), before);
    f.dragger.Dispose(); // harmless after the handle went
}

TEST(ControlDragger, DisposeUnhooks) {
    Fixture f;
    f.dragger.Attach(f.handle, f.target, ControlDragger::Direction::Any);
    f.dragger.Dispose();
    f.Press({60, 55});
    f.Move({90, 90});
    EXPECT_FALSE(f.dragger.IsDragging());
    EXPECT_EQ(f.target->pos(), QPoint(50, 50));
    // A dragger that dies first leaves the handle working.
    auto other = std::make_unique<ControlDragger>();
    other->Attach(f.handle, f.target, ControlDragger::Direction::Any);
    // The handle outlives this dragger, so the move sent next must be delivered without reaching
    // the destroyed object.
    other.reset();
    f.Move({95, 95});
    EXPECT_EQ(f.target->pos(), QPoint(50, 50));
}

} // namespace
} // namespace capture
