/*
 * Checks that confining the pointer works on a normal X server and fails harmlessly on one without
 * XFIXES. The second check runs twice over: the parent starts a private server and runs the same
 * test by name in a child process, and the child does the real work. An environment variable tells
 * the two roles apart.
 */
#include "platform/x11/PointerConfinement.h"
#include "platform/x11/X11Connection.h"
#include "tests/support/PrivateXServer.h"

#include <QRect>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

using platform::x11::PointerConfinement;
using platform::x11::X11Connection;
using testing_support::PrivateXServer;

namespace {
bool IsChild() {
    return qEnvironmentVariableIsSet("QUORVEL_TEST_CHILD");
}
} // namespace

TEST(PointerConfinementX11, ConfinesOnTheSharedServer) {
    if (IsChild())
        GTEST_SKIP();
    auto confinement = PointerConfinement::Confine(QRect(10, 20, 300, 200));
    ASSERT_NE(confinement, nullptr);
    EXPECT_EQ(confinement->Rectangle(), QRect(10, 20, 300, 200));
}

// Asking a server for an extension it lacks closes the whole connection in xcb, and with it the
// application. The check runs in a child process on a server started without XFIXES.
TEST(PointerConfinementX11, WithoutXFixesNothingIsConfinedAndTheConnectionLives) {
    // The parent returns before it uses an X connection of its own; the rest of the body belongs
    // to the child.
    if (!IsChild()) {
        PrivateXServer server({QStringLiteral("-extension"), QStringLiteral("XFIXES")});
        ASSERT_FALSE(server.Display().isEmpty()) << "Xvfb did not start";
        QString output;
        const int code = server.RunTest(
            QStringLiteral("PointerConfinementX11.WithoutXFixesNothingIsConfinedAndTheConnectionLives"), &output);
        EXPECT_EQ(code, 0) << output.toStdString();
        // Exit code 0 alone isn't enough: googletest also returns it when a filter matches no test
        // or the test is skipped.
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    xcb_connection_t* c = X11Connection::Ui();
    ASSERT_NE(c, nullptr);
    // The reply belongs to xcb's cache and must not be freed.
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    ASSERT_TRUE(xfixes && !xfixes->present) << "the child's server must lack XFIXES";

    EXPECT_EQ(PointerConfinement::Confine(QRect(10, 20, 300, 200)), nullptr);

    EXPECT_EQ(xcb_connection_has_error(c), 0);
    // A round trip to the server shows that the connection still works after Confine(). This reply
    // is the caller's to free, hence the deleter; it is null if the connection broke.
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
    EXPECT_NE(focus, nullptr) << "the connection still answers";
}
