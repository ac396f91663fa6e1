#pragma once
// Writing to the open serial line and draining it, free of Qt: every wait is
// bounded by the line's progress. The bound, the clock it is measured on and
// the look at what the system still holds are passed in, so that a test can
// hold a real line with a bound of its own.

#include "portmessages.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace perciva::machine {

// Bytes the system took for the line but has not sent yet (a serial
// adapter's buffer): TIOCOUTQ, 0 when the driver cannot tell.
long long kernelQueue(int line);

// Received bytes that wait to be read (FIONREAD), 0 when it cannot tell.
long long bytesWaiting(int line);

// What bounds the waits on a line.
struct LineWaits {
    using Clock = std::chrono::steady_clock;
    // How long a wait may go on without the line taking a byte.
    std::chrono::milliseconds stallBound{kLineStallBoundMs};
    std::function<Clock::time_point()> now = Clock::now;
    // Bytes taken but not sent yet, on the open line given.
    std::function<long long(int line)> queued = kernelQueue;
};

// How one write to the line went: the bytes the system took, and why it
// stopped short of all of them.
struct WriteOutcome {
    long long taken = 0;
    bool stalled = false; // the line took nothing for the bound
    std::optional<LineFault> fault;
};

// Reads what the line has received into `to` until it holds `upTo` bytes or
// more, as much as the system has at a time; what the line says when it
// broke. Nothing when it has nothing more.
std::optional<LineFault> readInto(int line, std::string &to, std::size_t upTo);

// Writes `bytes` straight to the line, as much at a time as the system
// takes, asleep in poll() in between: nothing is left behind in a buffer of
// ours. What comes in meanwhile is read into `received`, so that a machine
// that talks while it holds the line can go on. It stops when the line has
// taken nothing for the bound (from the last byte taken) or breaks. It
// touches nothing but the descriptor: any thread may run it.
WriteOutcome pump(int line, std::string_view bytes, std::string &received, const LineWaits &waits);

// Waits until the system has sent what it holds for the line (tcdrain()
// has no time limit): false when what it holds has not shrunk within the
// bound.
bool drain(int line, const LineWaits &waits);

} // namespace perciva::machine
