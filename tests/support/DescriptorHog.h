#pragma once

#include <QDir>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace testing_support {

// While it lives the process is out of file descriptors, but for leaveFree, under a lowered
// limit; Free gives more back. The limit and every descriptor come back on every way out.
class DescriptorHog {
public:
    explicit DescriptorHog(int leaveFree = 0) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        int highest = 0;
        for (const QString& name :
             QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
            highest = std::max(highest, name.toInt());
        rlimit low = saved_;
        low.rlim_cur = rlim_t(highest + 32);
        ::setrlimit(RLIMIT_NOFILE, &low);
        int fd;
        while ((fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0)
            held_.push_back(fd);
        exhausted_ = errno == EMFILE && !held_.empty();
        Free(leaveFree);
    }
    ~DescriptorHog() {
        Free(int(held_.size()));
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    DescriptorHog(const DescriptorHog&) = delete;
    DescriptorHog& operator=(const DescriptorHog&) = delete;

    void Free(int count) {
        for (; count > 0 && !held_.empty(); --count) {
            ::close(held_.back());
            held_.pop_back();
        }
    }
    // The limit was reached: the process has only what it was left.
    bool Exhausted() const { return exhausted_; }

private:
    rlimit saved_{};
    std::vector<int> held_;
    bool exhausted_ = false;
};

} // namespace testing_support
