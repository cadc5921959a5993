/*
 * Checks with plain rectangles, and no window, where the toolbar and its style panel land around a
 * selection, on the whiteboard and in full-screen mode. Tables pair a selection or a monitor
 * layout with the expected top-left corner and dock side, and many rows sit right on the edge of a
 * rule, with exactly enough room or one pixel less. The dock that PlaceToolbar picks decides where
 * PlaceStylePanel goes, and one test runs the two in that order to see that the panel still fits.
 */
#include "capture/editor/ToolbarPlacement.h"

#include <QString>
#include <gtest/gtest.h>

#include <string>

namespace capture {
namespace {

using namespace ToolbarPlacement;

// The expected positions below are worked out from these sizes. The panel's 38 plus a gap of 2
// makes the reserve of 40 kept under a Bottom toolbar.
const QSize toolbar(470, 29);
const QSize panel(189, 38);

// Positions are compared as text, so a failed check prints the coordinates and the dock's number.
std::string Text(const ToolbarPosition& p) {
    return QString("(%1, %2) dock %3")
        .arg(p.location.x())
        .arg(p.location.y())
        .arg(static_cast<int>(p.dock))
        .toStdString();
}

// Desktop, single monitor and primary are one rectangle, so a limit taken from any of them gives
// the same result.
DesktopLayout OneMonitor() {
    const QRect m(0, 0, 1920, 1080);
    return {m, {m}, m};
}

// Below is preferred, then above, then inside. A selection ending at 1010 needs 1010 + 31 + 40 =
// 1081, so the toolbar goes above, to 300 - 31 = 269. With the top at 30 that would be -1, so it
// goes inside, to 1031 - 31 = 1000.
TEST(ToolbarPlacement, BelowAboveOrInsideTheSelection) {
    struct Case {
        const char* name;
        QRect selection;
        int reserve;
        ToolbarPosition expected;
    };
    // x is always the selection's right - 470 - 2; below needs bottom + 29 + 2 + reserve <= 1080.
    const Case cases[] = {
        {"below", QRect(500, 300, 800, 400), 40, {{828, 702}, ToolbarDock::Bottom}},
        {"below, exactly room", QRect(500, 300, 800, 709), 40, {{828, 1011}, ToolbarDock::Bottom}},
        {"one pixel short: above", QRect(500, 300, 800, 710), 40, {{828, 269}, ToolbarDock::Top}},
        {"above, exactly room", QRect(500, 31, 800, 1000), 40, {{828, 0}, ToolbarDock::Top}},
        {"no room either side: inside", QRect(500, 30, 800, 1001), 40, {{828, 1000}, ToolbarDock::BottomUp}},
        {"whole desktop: inside", QRect(0, 0, 1920, 1080), 40, {{1448, 1049}, ToolbarDock::BottomUp}},
        {"smaller reserve leaves room below",
         QRect(500, 30, 800, 1019),
         0,
         {{828, 1051}, ToolbarDock::Bottom}},
        {"narrow selection: not clamped", QRect(10, 100, 100, 100), 40, {{-362, 202}, ToolbarDock::Bottom}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(PlaceToolbar(c.selection, toolbar, panel, OneMonitor(), false, c.reserve)),
                  Text(c.expected));
    }
}

// The left edge is the desktop's right - 470 - 350, here 1100, and the top is 50.
TEST(ToolbarPlacement, WhiteboardNearTheTopRightWhateverTheSelection) {
    for (const QRect& s : {QRect(0, 0, 1920, 1080), QRect(100, 900, 50, 50)}) {
        EXPECT_EQ(Text(PlaceToolbar(s, toolbar, panel, OneMonitor(), true)),
                  Text({{1100, 50}, ToolbarDock::Bottom}));
    }
}

TEST(ToolbarPlacement, FullScreenCentredOnThePrimaryMonitor) {
    struct Case {
        const char* name;
        DesktopLayout desktop;
        ToolbarPosition expected;
    };
    const QRect left(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1920, 1080);
    // Centring halves the free space and rounds down: (1920 - 470) / 2 = 725 and (1080 - 29) / 2 =
    // 525. A primary that starts at 1920 shifts x to 2645.
    const Case cases[] = {
        {"one monitor", OneMonitor(), {{725, 525}, ToolbarDock::Bottom}},
        {"primary on the right",
         {QRect(0, 0, 3840, 1080), {left, right}, right},
         {{2645, 525}, ToolbarDock::Bottom}},
        {"no primary known: the desktop",
         {QRect(0, 0, 3840, 1080), {}, QRect()},
         {{1685, 525}, ToolbarDock::Bottom}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(PlaceFullScreenToolbar(toolbar, c.desktop)), Text(c.expected));
    }
}

TEST(ToolbarPlacement, StylePanelOnTheToolbarsSide) {
    const QRect bar(828, 500, 470, 29);
    struct Case {
        ToolbarDock dock;
        QSize panel;
        QPoint expected;
    };
    // Below the bar is 500 + 29 + 2 = 531, above it 500 - 38 - 2 = 460. BottomUp opens upwards
    // like Top, and a wider panel keeps the bar's left edge.
    const Case cases[] = {
        {ToolbarDock::Bottom, {189, 38}, {828, 531}},
        {ToolbarDock::Top, {189, 38}, {828, 460}},
        {ToolbarDock::BottomUp, {268, 38}, {828, 460}},
        {ToolbarDock::None, {189, 38}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dock));
        EXPECT_EQ(PlaceStylePanel(bar, c.dock, c.panel), c.expected);
    }
    // The reserve below a Bottom toolbar holds the panel.
    const QRect s(500, 300, 800, 709);
    // With the default reserve the toolbar lands at 1011 and the panel at 1011 + 31 = 1042, so it
    // ends at exactly 1080.
    const ToolbarPosition p = PlaceToolbar(s, toolbar, panel, OneMonitor(), false);
    const QPoint at = PlaceStylePanel(QRect(p.location, toolbar), p.dock, panel);
    EXPECT_LE(at.y() + panel.height(), 1080);
}

TEST(ToolbarPlacement, MonitorsOfDifferentSizesKeepToolbarAndPanelShown) {
    // Small monitor beside a larger one, tops aligned: below the small one is on no monitor.
    const QRect small(0, 0, 1920, 1080);
    const QRect large(1920, 0, 2560, 1440);
    const DesktopLayout side{QRect(0, 0, 4480, 1440), {small, large}, small};
    // The small one lowered by 360: above it is on no monitor.
    const QRect lowered(0, 360, 1920, 1080);
    const DesktopLayout offset{QRect(0, 0, 4480, 1440), {lowered, large}, large};
    // The small one right of the larger and lowered: the desktop's top right is on no monitor.
    const QRect rightLowered(2560, 360, 1920, 1080);
    const QRect leftLarge(0, 0, 2560, 1440);
    // The usual whiteboard spot, x 4480 - 820 = 3660 at y 50, lies above the lowered monitor,
    // which starts at 360.
    const DesktopLayout topRightGap{QRect(0, 0, 4480, 1440), {leftLarge, rightLowered}, leftLarge};
    struct Case {
        const char* name;
        DesktopLayout desktop;
        QRect selection;
        bool whiteboard;
        ToolbarPosition expected;
    };
    // Room is judged on the monitor that holds most of the selection. The spanning row has 920 of
    // its 1100 columns on the small one, so 1080 is its limit. For the lowered monitor, above
    // would be 380 - 31 = 349: within the desktop, but over the monitor's top at 360.
    const Case cases[] = {
        {"toolbar and panel fit on the small monitor",
         side,
         QRect(200, 700, 1000, 300),
         false,
         {{728, 1002}, ToolbarDock::Bottom}},
        {"panel would hang below the small monitor: above",
         side,
         QRect(200, 700, 1000, 340),
         false,
         {{728, 669}, ToolbarDock::Top}},
        {"no room on the small monitor: inside",
         side,
         QRect(200, 10, 1000, 1060),
         false,
         {{728, 1039}, ToolbarDock::BottomUp}},
        {"the larger monitor is the desktop's height",
         side,
         QRect(2500, 1200, 800, 200),
         false,
         {{2828, 1169}, ToolbarDock::Top}},
        {"spanning both, mostly on the small one",
         side,
         QRect(1000, 500, 1100, 560),
         false,
         {{1628, 469}, ToolbarDock::Top}},
        {"above the lowered monitor is no monitor: inside",
         offset,
         QRect(200, 380, 1000, 1040),
         false,
         {{728, 1389}, ToolbarDock::BottomUp}},
        {"whiteboard on the monitor holding most of the desktop",
         topRightGap,
         QRect(0, 0, 4480, 1440),
         true,
         {{1740, 50}, ToolbarDock::Bottom}},
        {"whiteboard where the desktop's top right is shown",
         side,
         QRect(0, 0, 4480, 1440),
         true,
         {{3660, 50}, ToolbarDock::Bottom}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(PlaceToolbar(c.selection, toolbar, panel, c.desktop, c.whiteboard)), Text(c.expected));
    }
}

} // namespace
} // namespace capture
