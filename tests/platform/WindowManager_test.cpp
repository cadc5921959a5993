#include "platform/x11/WindowManager.h"
#include "tests/support/LyingXServer.h"

#include <gtest/gtest.h>

using platform::x11::WindowManager;
using testing_support::LyingXServer;

// Counts in replies are the server's claims: reading past the entries that arrived would take
// heap bytes for window ids.
TEST(WindowManagerCounts, OnlyTheEntriesAReplyCarriesAreRead) {
    LyingXServer server;
    ASSERT_FALSE(server.Display().empty());
    const auto windows = WindowManager::Default().GetTopLevelWindows(server.Display());
    ASSERT_TRUE(windows.has_value()) << "the connection stays usable";
    EXPECT_TRUE(windows->empty()) << "the one window is not viewable";
    const std::vector<std::uint32_t> asked = server.AskedWindows();
    EXPECT_FALSE(asked.empty());
    for (std::uint32_t window : asked)
        EXPECT_TRUE(window == LyingXServer::kRoot || window == LyingXServer::kClient)
            << "asked about window 0x" << std::hex << window << ", which no reply named";
}
