#include "platform/system/PagePrefaulter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23 // Linux 5.14
#endif

namespace platform::system {

namespace {
std::size_t PageSize() {
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? std::size_t(size) : 4096;
}

// A write to one byte of every page of [begin, end) that changes nothing, atomic so that a
// concurrent writer loses no byte.
void TouchPages(std::uintptr_t begin, std::uintptr_t end, std::size_t page) {
    for (std::uintptr_t p = begin; p < end; p = (p / page + 1) * page)
        std::atomic_ref<std::uint8_t>(*reinterpret_cast<std::uint8_t*>(p)).fetch_or(0, std::memory_order_relaxed);
}
} // namespace

PagePrefaulter::PagePrefaulter(Advise advise) : advise_(advise ? advise : &::madvise) {}

PagePrefaulter::~PagePrefaulter() {
    Wait();
}

void PagePrefaulter::Populate(void* data, std::size_t size, Advise advise) {
    if (!data || size == 0)
        return;
    if (!advise)
        advise = &::madvise;
    const std::size_t page = PageSize();
    // The advice wants a page-aligned start; the partial first page is one of the range's.
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = start / page * page;
    const std::uintptr_t last = start + size;
    if (advise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE) == 0)
        return;
    // EINVAL: an older kernel, or a mapping the advice does not apply to; EPERM: refused by
    // policy. Out of memory or a hole in the range: touching would only fault or crash there.
    if (errno != EINVAL && errno != EPERM)
        return;
    TouchPages(start, last, page);
}

void PagePrefaulter::Start(void* data, std::size_t size, int threads) {
    Wait();
    if (!data || size == 0)
        return;
    const std::size_t page = PageSize();
    const std::size_t pages = (size + page - 1) / page;
    const std::size_t count = std::clamp<std::size_t>(std::size_t(std::max(threads, 1)), 1, pages);
    // Whole pages to each thread.
    const std::size_t perThread = (pages + count - 1) / count * page;
    auto* begin = static_cast<std::uint8_t*>(data);
    for (std::size_t offset = 0; offset < size; offset += perThread) {
        const std::size_t length = std::min(perThread, size - offset);
        try {
            threads_.emplace_back(&PagePrefaulter::Populate, begin + offset, length, advise_);
        } catch (const std::system_error&) {
            // No thread to be had: the rest faults in as it is first written.
            break;
        }
    }
}

void PagePrefaulter::Wait() {
    for (std::thread& thread : threads_)
        thread.join();
    threads_.clear();
}

} // namespace platform::system
