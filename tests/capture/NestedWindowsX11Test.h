#pragma once

#include "tests/support/X11TestClient.h"

#include <QRect>
#include <QSize>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <functional>

namespace capture::testing {

// Foreign windows for the capture tools to find: a top-level window holding a child, made by a
// second connection and destroyed after each test.
class NestedWindowsX11Test : public ::testing::Test {
protected:
    using Background = std::function<void(xcb_window_t window, QSize size)>;

    static constexpr QRect kTop{200, 150, 500, 400};
    static constexpr QRect kChild{300, 250, 150, 100}; // screen coordinates

    // Makes both windows, each given its background before it shows; the top-level one is mapped
    // and managed, the child made but not yet synced (a fatal failure stops here).
    void MakeWindows(const Background& topBackground, const Background& childBackground) {
        ASSERT_TRUE(windows.Ok());
        top = windows.CreateTopLevel(kTop);
        topBackground(top, kTop.size());
        windows.Map(top);
        ASSERT_TRUE(windows.WaitManaged({top}));
        child = windows.CreateChild(top, QRect(kChild.topLeft() - kTop.topLeft(), kChild.size()));
        childBackground(child, kChild.size());
    }
    void TearDown() override {
        windows.DestroyWindow(top);
        windows.Sync();
    }

    testing_support::X11TestClient windows;
    xcb_window_t top = 0;
    xcb_window_t child = 0;
};

} // namespace capture::testing
