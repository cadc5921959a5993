#include "platform/system/PagePrefaulter.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

using platform::system::PagePrefaulter;

namespace {

// Fresh private memory, one small page to a fault.
class Mapping {
public:
    explicit Mapping(std::size_t pages) : size_(pages * PageSize()) {
        void* p = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        data_ = p == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(p);
        if (data_)
            (void)madvise(data_, size_, MADV_NOHUGEPAGE);
    }
    ~Mapping() {
        if (data_)
            munmap(data_, size_);
    }
    static std::size_t PageSize() { return std::size_t(sysconf(_SC_PAGESIZE)); }
    std::uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }
    std::size_t Pages() const { return size_ / PageSize(); }

    // Page faults taken by this thread while it writes one byte to each page of the range.
    // Uninstrumented under the sanitizers: their checks would fault in shadow pages and count
    // those.
    __attribute__((no_sanitize("address", "thread"))) long FaultsWritingEveryPage(std::size_t from,
                                                                                  std::size_t to) const {
        rusage before{}, after{};
        getrusage(RUSAGE_THREAD, &before);
        for (std::size_t page = from; page < to; ++page)
            *reinterpret_cast<volatile std::uint8_t*>(data_ + page * PageSize() + 7) = 1;
        getrusage(RUSAGE_THREAD, &after);
        return (after.ru_minflt - before.ru_minflt) + (after.ru_majflt - before.ru_majflt);
    }

private:
    std::size_t size_;
    std::uint8_t* data_ = nullptr;
};

int RefuseInvalid(void*, std::size_t, int) {
    errno = EINVAL; // a kernel before 5.14
    return -1;
}
int RefusePermission(void*, std::size_t, int) {
    errno = EPERM;
    return -1;
}
int OutOfMemory(void*, std::size_t, int) {
    errno = ENOMEM;
    return -1;
}

} // namespace

// Every page of the range is faulted in for writing, so that writing it later takes no fault;
// what the memory held stays. The kernel's advice, and touching page by page where it is refused.
TEST(PagePrefaulter, FaultsInEveryPageForWritingAndKeepsTheContents) {
    struct Case {
        const char* name;
        PagePrefaulter::Advise advise;
        int threads; // 0: Populate on this thread
    };
    const Case cases[] = {
        {"advice", nullptr, 0},
        {"advice, refused as unknown", &RefuseInvalid, 0},
        {"advice, refused by policy", &RefusePermission, 0},
        {"advice on threads", nullptr, 4},
        {"advice refused, on threads", &RefuseInvalid, 4},
    };
    constexpr std::size_t kPages = 256;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mapping memory(kPages);
        ASSERT_NE(memory.Data(), nullptr);
        // A few pages hold something already.
        const std::size_t page = Mapping::PageSize();
        for (std::size_t i : {std::size_t(0), std::size_t(100), kPages - 1})
            std::memset(memory.Data() + i * page, int(0x40 + i % 64), page);
        if (c.threads == 0) {
            PagePrefaulter::Populate(memory.Data(), memory.Size(), c.advise);
        } else {
            PagePrefaulter prefault(c.advise);
            prefault.Start(memory.Data(), memory.Size(), c.threads);
            EXPECT_TRUE(prefault.Running());
            prefault.Wait();
            EXPECT_FALSE(prefault.Running());
        }
        for (std::size_t i : {std::size_t(0), std::size_t(100), kPages - 1})
            EXPECT_EQ(memory.Data()[i * page + 9], std::uint8_t(0x40 + i % 64)) << "page " << i;
        EXPECT_EQ(memory.Data()[50 * page], 0) << "fresh memory reads as zero";
        EXPECT_LE(memory.FaultsWritingEveryPage(0, kPages), long(kPages / 16));
    }
}

// A range that starts and ends inside a page has those pages faulted in too.
TEST(PagePrefaulter, CoversPartialFirstAndLastPages) {
    for (PagePrefaulter::Advise advise : {PagePrefaulter::Advise(nullptr), &RefuseInvalid}) {
        SCOPED_TRACE(advise ? "touched" : "advised");
        Mapping memory(8);
        ASSERT_NE(memory.Data(), nullptr);
        const std::size_t page = Mapping::PageSize();
        PagePrefaulter::Populate(memory.Data() + page + page - 1, 4 * page + 2, advise);
        // Pages 1 (its last byte) to 6 (its first byte) are in; 0 and 7 are left alone.
        EXPECT_LE(memory.FaultsWritingEveryPage(1, 7), 1);
        EXPECT_GE(memory.FaultsWritingEveryPage(7, 8), 1);
    }
}

// Where populating fails for want of memory nothing is forced: the memory faults in as it is
// written, and the caller goes on.
TEST(PagePrefaulter, LeavesTheMemoryAloneWhenPopulatingFails) {
    constexpr std::size_t kPages = 64;
    Mapping memory(kPages);
    ASSERT_NE(memory.Data(), nullptr);
    PagePrefaulter prefault(&OutOfMemory);
    prefault.Start(memory.Data(), memory.Size(), 4);
    prefault.Wait();
    EXPECT_GE(memory.FaultsWritingEveryPage(0, kPages), long(kPages / 2));
}
