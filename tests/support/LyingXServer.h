#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A minimal X server on an abstract socket that overstates the counts in its replies: a
// _NET_CLIENT_LIST whose value_len and a root QueryTree whose children_len claim more entries
// than the reply carries. It holds one window, Client(), below the root; everything else is
// answered with BadWindow. Serves one connection, from a thread of its own.
class LyingXServer {
public:
    static constexpr std::uint32_t kRoot = 0x100;
    static constexpr std::uint32_t kClient = 0x200;
    // The count each lying reply claims; each carries one entry.
    static constexpr std::uint32_t kClaimed = 64;

    LyingXServer();
    ~LyingXServer();
    LyingXServer(const LyingXServer&) = delete;
    LyingXServer& operator=(const LyingXServer&) = delete;

    // ":N", or empty when no display number could be had.
    const std::string& Display() const { return display_; }
    // Every window the client asked about (QueryTree, GetWindowAttributes, GetGeometry), in order.
    std::vector<std::uint32_t> AskedWindows() const;

private:
    void Serve();

    int listener_ = -1;
    std::string display_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::uint32_t> asked_;
};

} // namespace testing_support
