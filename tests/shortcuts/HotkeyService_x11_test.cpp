#include "platform/x11/HotkeyService.h"
#include "platform/x11/X11Connection.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

using platform::x11::HotkeyService;

namespace {

constexpr platform::forms::Keys CtrlShift = 0x30000;

int Xdotool(const QStringList& args) { return QProcess::execute(QStringLiteral("xdotool"), args); }

// Runs the event loop until the condition holds or a generous limit passes, then a little longer
// so that a second, unwanted firing would be seen too.
void Settle(const std::function<bool()>& done) {
    QDeadlineTimer limit(5000);
    while (!done() && !limit.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    QDeadlineTimer tail(300);
    while (!tail.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Another X client, for grabbing keys before us and for seeing what we hold.
class OtherClient {
public:
    OtherClient() : c_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        syms_ = xcb_key_symbols_alloc(c_);
    }
    ~OtherClient() {
        xcb_key_symbols_free(syms_);
        xcb_disconnect(c_);
    }
    xcb_keycode_t Keycode(xcb_keysym_t sym) {
        std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(xcb_key_symbols_get_keycode(syms_, sym), &std::free);
        return codes ? codes.get()[0] : 0;
    }
    // True when the server let this client grab the key (nobody else holds it).
    bool Grab(xcb_keysym_t sym, std::uint16_t mods) {
        xcb_generic_error_t* e = xcb_request_check(
            c_, xcb_grab_key_checked(c_, 0, root_, mods, Keycode(sym), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        std::free(e);
        return e == nullptr;
    }
    void Ungrab(xcb_keysym_t sym, std::uint16_t mods) {
        xcb_ungrab_key(c_, Keycode(sym), root_, mods);
        xcb_flush(c_);
    }
    std::uint16_t ModifierState() {
        std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> r(
            xcb_query_pointer_reply(c_, xcb_query_pointer(c_, root_), nullptr), &std::free);
        return r ? r->mask : 0;
    }

private:
    xcb_connection_t* c_;
    xcb_window_t root_ = 0;
    xcb_key_symbols_t* syms_ = nullptr;
};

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

    OtherClient other;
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
    OtherClient other;
    // The other client holds only the NumLock variant: our plain grab succeeds first, then
    // must be undone when the NumLock variant is refused.
    ASSERT_TRUE(other.Grab('r', ControlShift | XCB_MOD_MASK_2));
    HotkeyService service;
    EXPECT_FALSE(service.Enable("ruler", CtrlShift | 'R', [] {}));
    OtherClient third;
    EXPECT_TRUE(third.Grab('r', ControlShift)) << "a partial grab was left behind";
    third.Ungrab('r', ControlShift);

    other.Ungrab('r', ControlShift | XCB_MOD_MASK_2);
    EXPECT_TRUE(service.Enable("ruler", CtrlShift | 'R', [] {}));
    EXPECT_FALSE(third.Grab('r', ControlShift));
}

TEST(HotkeyService, SecondCommandForTheSameCombinationIsRefused) {
    HotkeyService service;
    int first = 0, second = 0;
    ASSERT_TRUE(service.Enable("magnifier", CtrlShift | 'M', [&] { ++first; }));
    EXPECT_FALSE(service.Enable("other", CtrlShift | 'M', [&] { ++second; }));
    service.Unregister("other"); // holds nothing: the first keeps its grab

    OtherClient other;
    EXPECT_FALSE(other.Grab('m', ControlShift));
    ASSERT_EQ(Xdotool({"key", "ctrl+shift+m"}), 0);
    Settle([&] { return first >= 1; });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    service.Unregister("magnifier");
    EXPECT_TRUE(other.Grab('m', ControlShift));
}

TEST(HotkeyService, KeysWithoutAKeycodeAreRefusedWithoutAGrab) {
    HotkeyService service;
    EXPECT_FALSE(service.Enable("modifiers only", CtrlShift, [] {}));
    EXPECT_FALSE(service.Enable("unknown key", CtrlShift | 0xE7, [] {}));
    // Nothing was grabbed in their name: every key stays free for others.
    OtherClient other;
    EXPECT_TRUE(other.Grab('a', ControlShift));
}
