#include "linepump.h"

#include <cerrno>
#include <limits>
#include <poll.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace perciva::machine {

long long kernelQueue(int line)
{
    int queued = 0;
    if (::ioctl(line, TIOCOUTQ, &queued) != 0)
        return 0;
    return queued;
}

long long bytesWaiting(int line)
{
    int waiting = 0;
    if (::ioctl(line, FIONREAD, &waiting) != 0)
        return 0;
    return waiting;
}

std::optional<LineFault> readInto(int line, std::string &to, std::size_t upTo)
{
    char buffer[4096];
    while (to.size() < upTo) {
        const ssize_t n = ::read(line, buffer, sizeof buffer);
        if (n > 0) {
            to.append(buffer, std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return std::nullopt;
        // An end of file is a terminal hung up; a pseudo-terminal whose other
        // end closed says EIO.
        return n == 0 || errno == EIO || errno == ENXIO || errno == ENODEV ? LineFault::DeviceGone
                                                                          : LineFault::ReadFailed;
    }
    return std::nullopt;
}

WriteOutcome pump(int line, std::string_view bytes, std::string &received, const LineWaits &waits)
{
    const auto size = (long long)(bytes.size());
    auto lastProgress = waits.now();
    WriteOutcome result;
    while (result.taken < size) {
        const auto waited = waits.now() - lastProgress;
        if (waited >= waits.stallBound) {
            result.stalled = true;
            return result;
        }
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(waits.stallBound - waited);
        pollfd ready{line, POLLIN | POLLOUT, 0};
        if (::poll(&ready, 1, int(rest.count())) <= 0)
            continue; // the bound ran out, or a signal came
        if (ready.revents & (POLLHUP | POLLERR | POLLNVAL)) {
            result.fault = LineFault::DeviceGone;
            return result;
        }
        if (ready.revents & POLLIN) {
            result.fault = readInto(line, received, std::numeric_limits<std::size_t>::max());
            if (result.fault)
                return result;
        }
        if (!(ready.revents & POLLOUT))
            continue;
        const ssize_t n = ::write(line, bytes.data() + result.taken, std::size_t(size - result.taken));
        if (n > 0) {
            result.taken += n;
            lastProgress = waits.now();
        } else if (n < 0 && errno == EAGAIN) {
            // The line stopped between poll() saying it would take bytes and
            // the write: not lost yet, and no spin while it stays so.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else if (n < 0 && errno != EINTR) {
            result.fault = errno == EIO || errno == ENXIO || errno == ENODEV ? LineFault::DeviceGone
                                                                            : LineFault::WriteFailed;
            return result;
        }
    }
    return result;
}

bool drain(int line, const LineWaits &waits)
{
    // Look at the queue every few milliseconds, asleep in between, until it
    // is empty or has not shrunk within the bound.
    long long queued = waits.queued(line);
    auto lastProgress = waits.now();
    while (queued > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const long long now = waits.queued(line);
        if (now < queued)
            lastProgress = waits.now();
        else if (waits.now() - lastProgress >= waits.stallBound)
            return false;
        queued = now;
    }
    return true;
}

} // namespace perciva::machine
