/*
 * Checks that an owner window is hidden while a scope object lives and comes back with its former
 * visibility and window state. HideOwnerScope hides the window and returns the object that
 * restores it, either through Restore or when it is destroyed, but only once. The tests leave the
 * scope in different ways, change the window in between, or delete it before the scope ends.
 */
#include "capture/tools/OwnerScope.h"

#include <QShowEvent>
#include <gtest/gtest.h>
#include <stdexcept>

using capture::OwnerScope;

namespace {

class CountingWindow : public QWidget {
public:
    // Counts shows made by the program, so a second restore is noticed even if the window ends up
    // visible either way.
    int shows = 0;

protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        // Spontaneous show events come from the window system, for example after un-minimising,
        // and would spoil the count.
        if (!event->spontaneous())
            ++shows;
    }
};

TEST(OwnerScope, NullOwnerIsNeverHiddenOrRestored) {
    EXPECT_EQ(OwnerScope::HideOwnerScope(nullptr), nullptr);
    EXPECT_FALSE(OwnerScope::HideOwner(nullptr).has_value());
    // Even with a state to apply, a null owner must be ignored.
    OwnerScope::RestoreOwner(nullptr, capture::OwnerState{Qt::WindowMaximized, true});
}

TEST(OwnerScope, HidesForTheScopeAndRestoresOnceOnEveryWayOut) {
    enum class Exit { End, EarlyReturn, Exception };
    struct Case {
        const char* name;
        Exit exit;
    };
    const Case cases[] = {
        {"end of scope", Exit::End}, {"early return", Exit::EarlyReturn}, {"exception", Exit::Exception}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingWindow owner;
        owner.show();
        bool hiddenInside = false;
        // The scope lives inside a lambda so that a return or an exception really leaves it before
        // the checks run.
        auto run = [&]() -> int {
            auto scope = OwnerScope::HideOwnerScope(&owner);
            // Noted inside and checked later, since the window is visible again once the lambda is
            // left.
            hiddenInside = scope && !owner.isVisible();
            if (c.exit == Exit::EarlyReturn)
                return 1;
            if (c.exit == Exit::Exception)
                throw std::runtime_error("capture failed");
            return 0;
        };
        try {
            run();
        } catch (const std::runtime_error&) {
        }
        EXPECT_TRUE(hiddenInside);
        EXPECT_TRUE(owner.isVisible());
        EXPECT_EQ(owner.shows, 2) << "shown once at the start and once by the scope";
    }
}

TEST(OwnerScope, RestoreRunsOnlyOnce) {
    CountingWindow owner;
    owner.show();
    {
        auto scope = OwnerScope::HideOwnerScope(&owner);
        scope->Restore();
        EXPECT_TRUE(owner.isVisible());
        owner.hide(); // the program hides it again: the scope's end must not undo that
    }
    EXPECT_FALSE(owner.isVisible());
    // One show at the start and one by Restore; the scope's end adds none.
    EXPECT_EQ(owner.shows, 2);
}

TEST(OwnerScope, WindowStateComesBackAsItWas) {
    struct Case {
        const char* name;
        Qt::WindowStates states;
        bool visible;
    };
    const Case cases[] = {
        {"maximised", Qt::WindowMaximized, true},          {"full screen", Qt::WindowFullScreen, true},
        {"minimised", Qt::WindowMinimized, true},          {"normal", Qt::WindowNoState, true},
        {"hidden stays hidden", Qt::WindowNoState, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget owner;
        owner.setWindowState(c.states);
        owner.setVisible(c.visible);
        {
            auto scope = OwnerScope::HideOwnerScope(&owner);
            // Inside the scope the state is changed to a different one, so a match afterwards
            // proves that it was put back. This holds for the hidden owner too: it is set to
            // maximised here and must return to normal without being shown.
            EXPECT_FALSE(owner.isVisible());
            // What a window manager may do to a withdrawn window.
            owner.setWindowState(c.states == Qt::WindowNoState ? Qt::WindowMaximized : Qt::WindowNoState);
        }
        EXPECT_EQ(owner.windowState(), c.states);
        EXPECT_EQ(owner.isVisible(), c.visible);
    }
}

TEST(OwnerScope, ChildWidgetHidesItsWindowAndAGoneOwnerIsLeftAlone) {
    QWidget owner;
    auto* child = new QWidget(&owner);
    owner.show();
    {
        // Given a child, the scope acts on the top-level window that contains it.
        auto scope = OwnerScope::HideOwnerScope(child);
        EXPECT_FALSE(owner.isVisible());
    }
    EXPECT_TRUE(owner.isVisible());

    auto* gone = new QWidget;
    gone->show();
    auto scope = OwnerScope::HideOwnerScope(gone);
    // The scope still exists here, so it must notice that its window is gone before it tries to
    // restore it.
    delete gone;
    scope.reset(); // must not touch the deleted window
}

} // namespace
