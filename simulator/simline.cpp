/*
 * Joins a session to a pseudo-terminal's master descriptor and a one-shot timer. Arriving bytes
 * and timer wake-ups both lead to step, which advances the session, writes its answers, hands on
 * its printed lines and sets the timer for the next deadline. A read error stops the reading and
 * emits failed.
 */
#include "simline.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace perciva::sim {

SimLine::SimLine(const SessionOptions &options, const MachinePty &pty, QObject *parent)
    : QObject(parent), session_(options), master_(pty.master),
      notifier_(pty.master, QSocketNotifier::Read)
{
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    timer_.setSingleShot(true);
    connect(&notifier_, &QSocketNotifier::activated, this, &SimLine::readable);
    connect(&timer_, &QTimer::timeout, this, [this] {
        SessionOutput out;
        step(out);
    });
}

void SimLine::readable()
{
    SessionOutput out;
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n > 0)
        session_.received(std::string_view(buffer, std::size_t(n)), Clock::now(), out);
    else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        std::perror("read");
        // Left enabled, the notifier could fire again at once for the same error.
        notifier_.setEnabled(false);
        emit failed();
        return;
    }
    step(out);
}

// Advance the clock, answer, print, and wake again when something is due.
void SimLine::step(SessionOutput &out)
{
    session_.advance(Clock::now(), out);
    if (!out.written.empty() && ::write(master_, out.written.data(), out.written.size()) < 0)
        std::perror("write");
    if (onPrinted && !out.printed.empty())
        onPrinted(out.printed);
    if (const std::optional<Clock::time_point> due = session_.nextDeadline()) {
        // Rounded up so that the timer is not set to end before the deadline; an overdue one gives
        // 0. The cap, 86400000 ms, fits an int, and after a longer wait is cut short step sets the
        // timer again.
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - Clock::now()).count();
        timer_.start(int(std::clamp<long long>(wait, 0, 24LL * 3600 * 1000)));
    }
    // The window follows the machine after each burst and answer, not at
    // every byte of a job.
    if (session_.model().changes() != shownChanges_ && !session_.burstRunning()) {
        shownChanges_ = session_.model().changes();
        emit changed();
    }
}

} // namespace perciva::sim
