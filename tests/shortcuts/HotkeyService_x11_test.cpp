#include "platform/x11/HotkeyService.h"
#include "platform/x11/X11Connection.h"
#include "tests/support/Wait.h"
#include "tests/support/X11TestClient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

using platform::x11::HotkeyService;
using testing_support::WaitUntil;
using testing_support::X11TestClient;

namespace {

constexpr platform::forms::Keys CtrlShift = 0x30000;

int Xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args); }

// Runs the event loop until the condition holds or a generous limit passes, then a little longer
// so that a second, unwanted firing would be seen too.
void Settle(const std::function<bool()>& done) {
    WaitUntil(done);
    QDeadlineTimer tail(300);
    while (!tail.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

constexpr std::uint16_t ControlShift = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;

} // namespace

TEST(HotkeyService, FiresOncePerPressAlsoWithNumLockOn) {
    ASSERT_TRUE(platform::x11::X11Connection::Available());
    HotkeyService service;
    int fired = 0;
    ASSERT_TRUE(service.Enable("protractor", CtrlShift | 'P', [&] { ++fired; }));

    ASSERT_EQ(Xdotool({"key", "ctrl+shift+p"}), 0);
    Settle([&] { return fired >= 1; });
    EXPECT_EQ(fired, 1);

    X11TestClient other;
    ASSERT_EQ(Xdotool({"key", "Num_Lock"}), 0);
    struct RestoreNumLock {
        ~RestoreNumLock() { Xdotool({"key", "Num_Lock"}); }
    } restore;
    Settle([&] { return (other.ModifierState() & XCB_MOD_MASK_2) != 0; });
    ASSERT_NE(other.ModifierState() & XCB_MOD_MASK_2, 0) << "NumLock did not come on";

    ASSERT_EQ(Xdotool({"key", "ctrl+shift+p"}), 0);
    Settle([&] { return fired >= 2; });
    EXPECT_EQ(fired, 2);

    // Another combination on the same key does not fire this one.
    ASSERT_EQ(Xdotool({"key", "ctrl+p"}), 0);
    Settle([] { return false; });
    EXPECT_EQ(fired, 2);
}

TEST(HotkeyService, CombinationHeldByAnotherClientIsRefusedAndUndone) {
    X11TestClient other;
    // The other client holds only the NumLock variant: our plain grab succeeds first, then
    // must be undone when the NumLock variant is refused.
    ASSERT_TRUE(other.GrabKey('r', ControlShift | XCB_MOD_MASK_2));
    HotkeyService service;
    EXPECT_FALSE(service.Enable("ruler", CtrlShift | 'R', [] {}));
    X11TestClient third;
    EXPECT_TRUE(third.GrabKey('r', ControlShift)) << "a partial grab was left behind";
    third.UngrabKey('r', ControlShift);

    other.UngrabKey('r', ControlShift | XCB_MOD_MASK_2);
    EXPECT_TRUE(service.Enable("ruler", CtrlShift | 'R', [] {}));
    EXPECT_FALSE(third.GrabKey('r', ControlShift));
}

TEST(HotkeyService, SecondCommandForTheSameCombinationIsRefused) {
    HotkeyService service;
    int first = 0, second = 0;
    ASSERT_TRUE(service.Enable("magnifier", CtrlShift | 'M', [&] { ++first; }));
    EXPECT_FALSE(service.Enable("other", CtrlShift | 'M', [&] { ++second; }));
    service.Unregister("other"); // holds nothing: the first keeps its grab

    X11TestClient other;
    EXPECT_FALSE(other.GrabKey('m', ControlShift));
    ASSERT_EQ(Xdotool({"key", "ctrl+shift+m"}), 0);
    Settle([&] { return first >= 1; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    service.Unregister("magnifier");
    EXPECT_TRUE(other.GrabKey('m', ControlShift));
}

TEST(HotkeyService, KeysWithoutAKeycodeAreRefusedWithoutAGrab) {
    HotkeyService service;
    EXPECT_FALSE(service.Enable("modifiers only", CtrlShift, [] {}));
    EXPECT_FALSE(service.Enable("unknown key", CtrlShift | 0xE7, [] {}));
    // Nothing was grabbed in their name: every key stays free for others.
    X11TestClient other;
    EXPECT_TRUE(other.GrabKey('a', ControlShift));
}
