#include "magnifier/LayoutManager.h"
#include "tests/magnifier/FakeDesktop.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

using magnifier::LayoutManager;
using magnifier_tests::FakeDesktop;

namespace {

std::string Str(QPoint p) {
    return "(" + std::to_string(p.x()) + ", " + std::to_string(p.y()) + ")";
}

TEST(LayoutManager, SizesAndMarginsRoundHalvesToEven) {
    struct Case {
        QSize window;
        float zoom;
        QSize source;
        QSize margin;
        bool tooWide, tooTall;
    };
    const Case cases[] = {
        {{300, 300}, 2, {150, 150}, {88, 88}, false, false}, // 300 / 3.4 = 88.24
        {{300, 300}, 8, {38, 38}, {22, 22}, false, false},   // 37.5 -> 38
        {{290, 290}, 4, {72, 72}, {43, 43}, false, false},   // 72.5 -> 72
        {{192, 1080}, 2, {96, 540}, {56, 318}, false, true}, // the vertical strip
        {{1920, 108}, 2, {960, 54}, {565, 32}, true, false}, // the horizontal strip
        {{292, 266}, 1, {292, 266}, {172, 156}, false, false},
        {{300, 300}, 100, {3, 3}, {2, 2}, false, false},
        // Single precision: 21 / 1.2f is 17.5 in float (to 18, the even one), 17.4999993 in double.
        {{21, 21}, 1.2f, {18, 18}, {10, 10}, false, false},
    };
    FakeDesktop desktop;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width()) + "x" + std::to_string(c.window.height()) + " zoom " +
                     std::to_string(c.zoom));
        LayoutManager layout(desktop, c.zoom, QPoint(0, 0), c.window);
        EXPECT_EQ(layout.SourceSize(), c.source);
        EXPECT_EQ(layout.SourceRectangle(), QRect(QPoint(0, 0), c.source));
        EXPECT_EQ(layout.KeepAwayMargin(), c.margin);
        EXPECT_EQ(layout.TooWide(), c.tooWide);
        EXPECT_EQ(layout.TooTall(), c.tooTall);
        EXPECT_EQ(layout.InflatedWindowBounds(),
                  QRect(-c.margin.width(), -c.margin.height(), c.window.width() + 2 * c.margin.width(),
                        c.window.height() + 2 * c.margin.height()));
    }
}

TEST(LayoutManager, SourceIsClampedAtEveryEdgeAndCornerAndThePointerDrawnWhereItIs) {
    // A monitor away from the origin, so that screen-relative and absolute values differ.
    const QRect screen(-1920, 100, 1920, 1080);
    FakeDesktop desktop({screen});
    struct Case {
        const char* name;
        QPoint pointer;
        QPoint source;
    };
    const int L = screen.left(), T = screen.top(), R = screen.left() + 1920, B = screen.top() + 1080;
    const Case cases[] = {
        {"centre", {L + 960, T + 540}, {L + 885, T + 465}},
        {"left", {L + 10, T + 540}, {L, T + 465}},
        {"right", {R - 5, T + 540}, {R - 150, T + 465}},
        {"top", {L + 960, T + 3}, {L + 885, T}},
        {"bottom", {L + 960, B - 1}, {L + 885, B - 150}},
        {"top left", {L, T}, {L, T}},
        {"top right", {R - 1, T}, {R - 150, T}},
        {"bottom left", {L, B - 1}, {L, B - 150}},
        {"bottom right", {R - 1, B - 1}, {R - 150, B - 150}},
        {"just inside the clamp", {L + 75, T + 75}, {L, T}},
    };
    LayoutManager layout(desktop, 2, QPoint(0, 0), QSize(300, 300));
    layout.SetCursorOffset(-3, -4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.pointer = c.pointer;
        EXPECT_EQ(layout.CenteredSourceLocation(), c.pointer - QPoint(75, 75));
        EXPECT_EQ(layout.SourceLocation(), c.source);
        EXPECT_EQ(layout.CenteredCursorPoint(), QPoint(72, 71));
        // Even source size: the pointer image lands where the pointer lies in the clamped block.
        EXPECT_EQ(layout.CursorPoint(), c.pointer - c.source + QPoint(-3, -4));
    }
}

TEST(LayoutManager, OddSourceDrawsThePointerOnePixelOffAtTheClampBoundary) {
    FakeDesktop desktop;
    LayoutManager layout(desktop, 2, QPoint(0, 0), QSize(302, 302)); // source 151: half 75, centre 76
    desktop.pointer = QPoint(75, 600);
    EXPECT_EQ(layout.SourceLocation(), QPoint(0, 600 - 76));
    EXPECT_EQ(layout.CursorPoint(), QPoint(76, 76));
    desktop.pointer = QPoint(74, 600);
    EXPECT_EQ(layout.CursorPoint(), QPoint(75, 76));
}

TEST(LayoutManager, SetterKeepsAMarginFromEveryEdgeAndCentresWhatDoesNotFit) {
    FakeDesktop desktop;
    struct Case {
        const char* name;
        QSize window;
        QPoint value;
        QPoint expected;
    };
    const Case cases[] = {
        {"free", {300, 300}, {500, 400}, {500, 400}},
        {"left", {300, 300}, {87, 400}, {88, 400}},
        {"on the left margin", {300, 300}, {88, 400}, {88, 400}},
        {"right", {300, 300}, {1600, 400}, {1920 - 300 - 88, 400}},
        {"top", {300, 300}, {500, -50}, {500, 88}},
        {"bottom", {300, 300}, {500, 800}, {500, 1080 - 300 - 88}},
        {"corner", {300, 300}, {-10, 2000}, {88, 692}},
        {"vertical strip: Y centred", {192, 1080}, {500, 400}, {500, 0}},
        {"horizontal strip: X centred", {1920, 108}, {500, 400}, {0, 400}},
        {"odd width centred to even", {1921, 108}, {500, 400}, {0, 400}}, // 960 - 960.5 -> -0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutManager layout(desktop, 2, QPoint(0, 0), c.window);
        layout.SetLocation(c.value);
        EXPECT_EQ(layout.WindowBounds(), QRect(c.expected, c.window));
    }
}

TEST(LayoutManager, RelationCodes) {
    FakeDesktop desktop;
    // Window (600, 400) 300 x 300, margin 88: inflated x 512..988, y 312..788; centre (750, 550).
    LayoutManager layout(desktop, 2, QPoint(600, 400), QSize(300, 300));
    struct Case {
        QPoint pointer;
        std::string relation;
    };
    const Case cases[] = {
        {{700, 500}, "LUixiy"},  {{800, 600}, "RDixiy"}, {{750, 550}, "LUixiy"},  {{751, 551}, "RDixiy"},
        {{512, 312}, "LUixiy"},  {{988, 788}, "RDixiy"}, {{511, 500}, "LUiy"},    {{507, 500}, "LUiy"},
        {{506, 500}, "LU*xiy"},  {{994, 500}, "RU*xiy"}, {{700, 311}, "LU"},      {{700, 306}, "LU*y"},
        {{700, 794}, "LD*y"},    {{100, 100}, "LU*x*y"}, {{1500, 900}, "RD*x*y"}, {{509, 309}, "LU"},
        {{1000, 700}, "RD*xiy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Str(c.pointer));
        desktop.pointer = c.pointer;
        const std::string relation = layout.GetCursorRelation();
        EXPECT_EQ(relation, c.relation);
        // The inside code on X never comes without the one on Y.
        if (relation.find(LayoutManager::CodeInsideX) != std::string::npos) {
            EXPECT_NE(relation.find(LayoutManager::CodeInsideY), std::string::npos);
        }
    }
}

TEST(LayoutManager, FollowStepsAwayFromAPointerInsideAndTowardsAFarOne) {
    FakeDesktop desktop;
    desktop.pointer = QPoint(960, 540);
    {
        LayoutManager layout(desktop, 2, QPoint(800, 400), QSize(300, 300));
        const QPoint location = layout.Location();
        EXPECT_EQ(layout.LastFollowEnd(), LayoutManager::FollowEnd::Settled);
        // The pointer is right of and above the centre (950, 550): the window goes left and down,
        // one pixel a pass on each axis, until the pointer is out of its band.
        EXPECT_EQ(location, QPoint(960 - 300 - 88 - 1, 540 + 88 + 1));
        EXPECT_EQ(layout.LastFollowPasses(), 229);
        EXPECT_EQ(layout.GetCursorRelation(), "RU");
    }
    {
        LayoutManager layout(desktop, 2, QPoint(100, 100), QSize(300, 300));
        const QPoint location = layout.Location();
        EXPECT_EQ(layout.LastFollowEnd(), LayoutManager::FollowEnd::Settled);
        const std::string relation = layout.GetCursorRelation();
        EXPECT_EQ(relation.find(LayoutManager::LoopMarker), std::string::npos) << relation;
        EXPECT_LE(relation.size(), 4u);
        // Within the tolerance beyond the band on the axis it approached.
        const QRect inflated = layout.InflatedWindowBounds();
        EXPECT_LE(desktop.pointer.x() - (inflated.x() + inflated.width()), LayoutManager::FollowTolerance);
        EXPECT_NE(location, QPoint(100, 100));
    }
}

TEST(LayoutManager, AStillPointerChangesNothingNotEvenTheScreen) {
    FakeDesktop desktop({QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)});
    desktop.pointer = QPoint(0, 0); // where the last step is taken to have been
    LayoutManager layout(desktop, 2, QPoint(500, 500), QSize(300, 300));
    EXPECT_EQ(layout.Location(), QPoint(500, 500));
    EXPECT_EQ(layout.LastFollowEnd(), LayoutManager::FollowEnd::NotRun);
    EXPECT_EQ(layout.ScreenSize(), QSize(3200, 1080));
    desktop.pointer = QPoint(2500, 500);
    layout.Location();
    EXPECT_EQ(layout.ScreenSize(), QSize(1280, 1024));
    const QPoint settled = layout.WindowBounds().topLeft();
    desktop.monitorOverride = QRect(0, 0, 800, 600);
    EXPECT_EQ(layout.Location(), settled);
    EXPECT_EQ(layout.ScreenSize(), QSize(1280, 1024));
}

TEST(LayoutManager, AWindowHeldOnOneAxisKeepsSteppingOnTheOther) {
    FakeDesktop desktop;
    // At the left limit (x 88) with the pointer inside its band, right of and above its centre:
    // every step left is taken back, while the steps down go on until the pointer is above the band.
    LayoutManager layout(desktop, 2, QPoint(88, 400), QSize(300, 300));
    desktop.pointer = QPoint(300, 500);
    layout.Location();
    EXPECT_EQ(layout.LastFollowEnd(), LayoutManager::FollowEnd::Settled);
    EXPECT_EQ(layout.WindowBounds().topLeft(), QPoint(88, 500 + 88 + 1));
    EXPECT_EQ(layout.LastFollowPasses(), 189);

    // Held on both axes at once (pushed into the top-left corner): one pass.
    LayoutManager cornered(desktop, 2, QPoint(88, 88), QSize(300, 300));
    desktop.pointer = QPoint(300, 300);
    cornered.Location();
    EXPECT_EQ(cornered.LastFollowPasses(), 1);
    EXPECT_EQ(cornered.LastFollowEnd(), LayoutManager::FollowEnd::HeldOnBothAxes);
}

// A window opened at the screen's corner, inside the margins, with the pointer kept still: the
// first step must take it next to the pointer, since no later step runs until the pointer moves.
TEST(LayoutManager, AWindowOpenedWithinTheMarginsFollowsAStillPointerAtOnce) {
    FakeDesktop desktop;
    const struct {
        const char* name;
        QSize window;
        QPoint pointer;
    } cases[] = {
        {"pointer far away", {300, 300}, {1600, 200}},
        {"pointer under the strip", {192, 1080}, {120, 540}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutManager layout(desktop, 2, QPoint(0, 0), c.window);
        desktop.pointer = c.pointer;
        layout.Location();
        EXPECT_EQ(layout.LastFollowEnd(), LayoutManager::FollowEnd::Settled);
        EXPECT_EQ(layout.GetCursorRelation().find(LayoutManager::LoopMarker), std::string::npos)
            << layout.GetCursorRelation() << " at " << Str(layout.WindowBounds().topLeft());
        EXPECT_FALSE(layout.WindowBounds().intersects(QRect(layout.SourceLocation(), layout.SourceSize())))
            << Str(layout.WindowBounds().topLeft());
    }
}

TEST(LayoutManager, AStripAsTallAsTheScreenNeverMovesVertically) {
    FakeDesktop desktop;
    LayoutManager layout(desktop, 2, QPoint(800, 0), QSize(192, 1080));
    ASSERT_TRUE(layout.TooTall());
    for (const QPoint p : {QPoint(700, 10), QPoint(1100, 1000), QPoint(200, 540), QPoint(1900, 5)}) {
        SCOPED_TRACE(Str(p));
        desktop.pointer = p;
        layout.Location();
        EXPECT_NE(layout.LastFollowEnd(), LayoutManager::FollowEnd::Capped);
        EXPECT_EQ(layout.WindowBounds().y(), 0);
    }
}

// A zoom change waits for the next resize; a change of the screen the manager works in does not.
TEST(LayoutManager, FlagsFollowTheScreenButNotTheZoom) {
    FakeDesktop desktop({QRect(0, 0, 1920, 1080), QRect(1920, 0, 800, 480)});
    LayoutManager layout(desktop, 2, QPoint(100, 100), QSize(300, 300));
    ASSERT_FALSE(layout.TooWide());
    layout.SetZoomFactor(0.5f); // margin 353: 1006 > 1080, but the flags are not looked at again
    EXPECT_FALSE(layout.TooTall());
    layout.SetZoomFactor(1.0f);
    EXPECT_EQ(layout.KeepAwayMargin(), QSize(176, 176));
    desktop.pointer = QPoint(2000, 100);
    layout.Location(); // onto the small monitor: 300 + 352 fits 800, but 480 tall does not
    EXPECT_EQ(layout.ScreenSize(), QSize(800, 480));
    EXPECT_FALSE(layout.TooWide());
    EXPECT_TRUE(layout.TooTall());
    desktop.pointer = QPoint(900, 500);
    layout.Location(); // back on the large one
    EXPECT_FALSE(layout.TooTall());
}

// Started while no monitor is active (the desktop has no area), then a monitor comes: the window
// must get out of the pointer's way as on any screen, not stay centred over it.
TEST(LayoutManager, AMonitorThatComesAfterTheStartIsSeen) {
    FakeDesktop desktop(QList<QRect>{});
    LayoutManager layout(desktop, 2, QPoint(0, 0), QSize(300, 300));
    ASSERT_TRUE(layout.TooWide() && layout.TooTall());
    desktop.monitors = {QRect(0, 0, 1920, 1080)};
    for (const QPoint p : {QPoint(960, 540), QPoint(961, 541), QPoint(400, 700)}) {
        SCOPED_TRACE(Str(p));
        desktop.pointer = p;
        layout.Location();
        EXPECT_FALSE(layout.TooWide());
        EXPECT_FALSE(layout.TooTall());
        EXPECT_FALSE(layout.WindowBounds().intersects(QRect(layout.SourceLocation(), layout.SourceSize())))
            << "window at " << Str(layout.WindowBounds().topLeft());
    }
}

// The monitors change under a still pointer: the manager asks for its screen again and follows
// at the next read, although the pointer has not moved.
TEST(LayoutManager, AScreenChangeIsSeenWithoutAPointerMove) {
    struct Case {
        const char* name;
        bool followedBefore;
        QList<QRect> after;
        QSize screen;
        bool tooTall;
    };
    const Case cases[] = {
        {"before the first step: the new virtual desktop",
         false,
         {QRect(0, 0, 800, 450), QRect(800, 0, 800, 450)},
         {1600, 450},
         true},
        {"after it: the pointer's monitor",
         true,
         {QRect(0, 0, 1280, 400), QRect(1280, 0, 1920, 1080)},
         {1280, 400},
         true},
        {"a monitor grows", true, {QRect(0, 0, 2560, 1440)}, {2560, 1440}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDesktop desktop;
        desktop.pointer = QPoint(0, 0); // still, as far as the manager knows
        LayoutManager layout(desktop, 2, QPoint(600, 300), QSize(300, 300));
        if (c.followedBefore) {
            desktop.pointer = QPoint(700, 200);
            layout.Location();
        }
        const QPoint before = layout.WindowBounds().topLeft();
        desktop.monitors = c.after;
        layout.ScreensChanged();
        EXPECT_EQ(layout.ScreenSize(), c.screen);
        EXPECT_EQ(layout.TooTall(), c.tooTall);
        layout.Location();
        EXPECT_NE(layout.LastFollowEnd(), LayoutManager::FollowEnd::NotRun);
        if (c.tooTall) {
            EXPECT_NE(layout.WindowBounds().topLeft(), before) << "centred on the new screen";
        }
        layout.Location(); // and then as before: a still pointer changes nothing
        EXPECT_EQ(layout.LastFollowEnd(), LayoutManager::FollowEnd::NotRun);
    }
}

// The pointer outside the monitor the desktop names (a monitor list that changed between the two
// questions), far on one axis only: the setter holds that axis every pass and nothing else
// moves, so the loop as first written never ended.
TEST(LayoutManager, FollowLoopEndsWhenAPassChangesNothing) {
    FakeDesktop desktop;
    desktop.monitorOverride = QRect(0, 0, 1920, 1080);
    LayoutManager layout(desktop, 2, QPoint(88, 400), QSize(300, 300));
    desktop.pointer = QPoint(-500, 310); // within the tolerance above the band: far on X alone
    layout.Location();
    EXPECT_EQ(layout.LastFollowEnd(), LayoutManager::FollowEnd::NoProgress);
    EXPECT_EQ(layout.LastFollowPasses(), 1);
    // Held at one margin by the setter, then given the second by the room rule.
    EXPECT_EQ(layout.WindowBounds().topLeft(), QPoint(176, 400));
}

// Each pointer lies just outside the keep-away band, within the tolerance, so the follow loop
// makes no pass and whatever moves the window is the room rule after it.
TEST(LayoutManager, TwoMarginsStayFreeOnThePointersSideOnly) {
    const QRect screen(-1920, 100, 1920, 1080);
    FakeDesktop desktop({screen});
    const int L = screen.left(), T = screen.top(), R = L + 1920, B = T + 1080;
    struct Case {
        const char* name;
        QSize window;
        QPoint start;
        QPoint pointer;
        QPoint expected;
    };
    // 300 x 300 at zoom 2: margin 88, two margins 176.
    const QSize square(300, 300);
    const Case cases[] = {
        {"left, one pixel short", square, {L + 175, T + 400}, {L + 84, T + 500}, {L + 176, T + 400}},
        {"left, exactly two margins", square, {L + 176, T + 400}, {L + 85, T + 500}, {L + 176, T + 400}},
        {"right, one pixel short", square, {R - 475, T + 400}, {R - 84, T + 500}, {R - 476, T + 400}},
        {"top, one pixel short", square, {L + 800, T + 175}, {L + 900, T + 84}, {L + 800, T + 176}},
        {"bottom, one pixel short", square, {L + 800, B - 475}, {L + 1000, B - 84}, {L + 800, B - 476}},
        {"bottom left corner", square, {L + 100, B - 400}, {L + 8, B - 8}, {L + 176, B - 476}},
        // 100 pixels to an edge, but the pointer is on the window's other side: nothing moves.
        {"right edge near", square, {R - 400, T + 400}, {R - 492, T + 500}, {R - 400, T + 400}},
        {"top edge near", square, {L + 800, T + 100}, {L + 900, T + 492}, {L + 800, T + 100}},
        // Margins 56 x 318; too tall, so Y is left alone (else it would go to T + 636).
        {"vertical strip: X only", {192, 1080}, {L + 100, T}, {L + 41, T + 540}, {L + 112, T}},
        // Margins 565 x 32; too wide, so X is left alone (else it would go to L + 1130).
        {"horizontal strip: Y only", {1920, 108}, {L, T + 50}, {L + 500, T + 14}, {L, T + 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutManager layout(desktop, 2, c.start, c.window);
        desktop.pointer = c.pointer;
        layout.Location();
        ASSERT_EQ(layout.LastFollowEnd(), LayoutManager::FollowEnd::Settled);
        ASSERT_EQ(layout.LastFollowPasses(), 0);
        EXPECT_EQ(layout.WindowBounds(), QRect(c.expected, c.window));
    }
}

// A monitor wider than any X screen, so that a pointer can stay far for more passes than the cap:
// the window closes one pixel a pass towards it. Just within reach it settles on the last pass
// allowed; one pixel further the cap ends the loop with the pointer still far.
TEST(LayoutManager, FollowLoopStopsAtItsCap) {
    FakeDesktop desktop({QRect(0, 0, 200000, 1080)});
    constexpr int Cap = LayoutManager::MaxFollowPasses;
    // Window at x 100: its band ends at 488, and a pointer within 5 beyond it is not far.
    const struct {
        int pointerX;
        LayoutManager::FollowEnd end;
    } cases[] = {
        {488 + 5 + Cap, LayoutManager::FollowEnd::Settled},
        {488 + 5 + Cap + 1, LayoutManager::FollowEnd::Capped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pointerX);
        LayoutManager layout(desktop, 2, QPoint(100, 400), QSize(300, 300));
        desktop.pointer = QPoint(c.pointerX, 309); // within the tolerance above the band: Y stays
        layout.Location();
        EXPECT_EQ(layout.LastFollowEnd(), c.end);
        EXPECT_EQ(layout.LastFollowPasses(), Cap);
        EXPECT_EQ(layout.WindowBounds().topLeft(), QPoint(100 + Cap, 400));
        EXPECT_EQ(layout.GetCursorRelation().find(LayoutManager::CodeFarX) != std::string::npos,
                  c.end == LayoutManager::FollowEnd::Capped);
    }
}

// Random monitor layouts and pointer paths: every follow step ends by itself, and a window that
// settled freely on a monitor that holds it never covers the block being magnified.
TEST(LayoutManager, PropertyFollowEndsAndNeverCoversTheSource) {
    QRandomGenerator random(20261231);
    const QSize sizes[] = {{300, 300}, {292, 266}, {500, 500}, {192, 1080}, {1920, 108}, {160, 90}};
    int settledChecks = 0;
    for (int layoutIndex = 0; layoutIndex < 60; ++layoutIndex) {
        QList<QRect> monitors;
        int x = 0;
        const int count = 1 + random.bounded(3);
        for (int i = 0; i < count; ++i) {
            const QSize size(800 + random.bounded(1800), 600 + random.bounded(1000));
            monitors.append(QRect(QPoint(x, random.bounded(300)), size));
            x += size.width();
        }
        FakeDesktop desktop(monitors);
        const QSize window = sizes[random.bounded(int(std::size(sizes)))];
        const float zoom = float(1 + random.bounded(8)) * (random.bounded(2) ? 1.0f : 1.5f);
        LayoutManager layout(desktop, zoom, QPoint(random.bounded(x), random.bounded(800)), window);
        QPoint p = monitors[0].center();
        for (int step = 0; step < 300; ++step) {
            if (random.bounded(20) == 0) {
                const QRect& m = monitors[random.bounded(int(monitors.size()))];
                p = QPoint(m.x() + random.bounded(m.width()), m.y() + random.bounded(m.height()));
            } else {
                p += QPoint(random.bounded(-40, 41), random.bounded(-40, 41));
            }
            const QRect all = desktop.VirtualScreenBounds();
            p.setX(std::clamp(p.x(), all.left(), all.right()));
            p.setY(std::clamp(p.y(), all.top(), all.bottom()));
            if (random.bounded(50) == 0)
                layout.SetWindowSize(window); // as a resize would
            desktop.pointer = p;
            layout.Location();
            SCOPED_TRACE("layout " + std::to_string(layoutIndex) + " step " + std::to_string(step) +
                         " pointer " + Str(p));
            ASSERT_NE(layout.LastFollowEnd(), LayoutManager::FollowEnd::Capped);
            const QRect screen = layout.ScreenBounds();
            const QSize m = layout.KeepAwayMargin();
            const bool fits = window.width() + 2 * m.width() <= screen.width() &&
                              window.height() + 2 * m.height() <= screen.height();
            if (layout.LastFollowEnd() == LayoutManager::FollowEnd::Settled && fits && !layout.TooWide() &&
                !layout.TooTall() && screen.contains(p)) {
                ++settledChecks;
                const QRect source(layout.SourceLocation(), layout.SourceSize());
                ASSERT_FALSE(layout.WindowBounds().intersects(source))
                    << "window " << Str(layout.WindowBounds().topLeft()) << " source "
                    << Str(source.topLeft());
            }
        }
    }
    EXPECT_GT(settledChecks, 1000);
}

} // namespace
