#pragma once

#include <cstddef>
#include <thread>
#include <vector>

namespace platform::system {

// Faults the pages of a fresh writable mapping in ahead of its first use, so that the kernel's
// zero-fill is paid on a few threads in advance instead of page by page in the code that first
// writes there. The contents are left as they are. Where the kernel refuses the populate advice
// (before Linux 5.14, or a mapping it does not apply to) each page is touched instead; where
// populating fails for want of memory nothing more is done: the first write faults as usual.
class PagePrefaulter {
public:
    // The madvise signature, so that tests can refuse the advice.
    using Advise = int (*)(void* address, std::size_t length, int advice);

    explicit PagePrefaulter(Advise advise = nullptr);
    ~PagePrefaulter(); // waits for the threads
    PagePrefaulter(const PagePrefaulter&) = delete;
    PagePrefaulter& operator=(const PagePrefaulter&) = delete;

    // A few: page faults on one mapping scale no further.
    static constexpr int kThreads = 4;

    // Starts faulting [data, data + size) in on up to threads threads and returns at once.
    // Waits for an earlier start first.
    void Start(void* data, std::size_t size, int threads = kThreads);
    // Returns once every page of the last start is in.
    void Wait();
    bool Running() const { return !threads_.empty(); }

    // Faults [data, data + size) in on the calling thread.
    static void Populate(void* data, std::size_t size, Advise advise = nullptr);

private:
    Advise advise_;
    std::vector<std::thread> threads_;
};

} // namespace platform::system
