#pragma once
// How long a thread has waited, ready to run, for a CPU that other programs
// (or the CPU quota of its control group) held: the second field of its
// schedstat, in nanoseconds. On a shared machine that wait says nothing of
// the program. Qt-free: the stall probe, preloaded into the real program,
// reads it too.

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace perciva::bench {

// Reads the schedstat of the thread that made it, from any thread.
class WaitForCpu {
public:
    WaitForCpu() : fd_(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
    ~WaitForCpu()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    WaitForCpu(const WaitForCpu &) = delete;
    WaitForCpu &operator=(const WaitForCpu &) = delete;

    // 0 where the system keeps no schedstat.
    long long nanoseconds() const
    {
        char text[128];
        const ssize_t n = fd_ >= 0 ? ::pread(fd_, text, sizeof text - 1, 0) : -1;
        if (n <= 0)
            return 0;
        text[n] = '\0';
        unsigned long long running = 0, waiting = 0;
        std::sscanf(text, "%llu %llu", &running, &waiting);
        return (long long)waiting;
    }
    double seconds() const { return double(nanoseconds()) / 1e9; }

private:
    int fd_;
};

} // namespace perciva::bench
