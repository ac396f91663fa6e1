#pragma once
// The machine's side of the serial line for the benchmarks: a real
// pseudo-terminal, the program connected to its slave end through the
// (scripted) port-settings dialog, and two threads on its master end, one
// that sends as the machine does (as fast as the line takes it, or paced at
// a byte rate) and one that reads everything the program sends, checks it
// against what was expected and notes when the last byte came.

#include "cpuwait.h"
#include "fixture.h"
#include "testpty.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QByteArray>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace perciva::bench {

using Clock = std::chrono::steady_clock;

inline double secondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Resident memory of this process, in bytes.
inline double residentBytes()
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    double kib = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %lf kB", &kib) == 1)
            break;
    std::fclose(status);
    return kib * 1024;
}

// READY, with OK in the port-settings dialog naming the pseudo-terminal.
inline void connectTo(testing::Program &p, const testing::Pty &pty)
{
    SerialSettings settings;
    settings.device = pty.path;
    p.dialogs.portAnswers.push_back(settings);
    QTest::mouseClick(p.f.Button8, Qt::LeftButton);
}

// Runs the event loop until `done` holds (checked every `pollMs`) or
// `timeoutMs` passed. True when done. Both timers end with the call: a
// single-shot timer would stay registered, and in the heap, for the whole
// timeout after the wait is over, and the memory measures would count it.
inline bool runLoopUntil(const std::function<bool()> &done, int timeoutMs, int pollMs = 2)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(pollMs);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done())
            loop.exit(0);
    });
    QTimer timeout;
    timeout.setSingleShot(true);
    timeout.setInterval(timeoutMs);
    QObject::connect(&timeout, &QTimer::timeout, [&] { loop.exit(1); });
    poll.start();
    timeout.start();
    return loop.exec() == 0;
}

// Reads the master end until told to stop, comparing what comes with
// `expected` and noting when its last byte arrived.
class Drain {
public:
    explicit Drain(const testing::Pty &pty) : fd_(pty.master()), thread_([this] { run(); }) {}
    ~Drain()
    {
        stop_ = true;
        thread_.join();
    }

    // Starts counting afresh towards `bytes` (call while nothing is sent).
    void expect(QByteArray bytes)
    {
        std::lock_guard lock(mutex_);
        expected_ = std::move(bytes);
        received_ = 0;
        differs_ = false;
        complete_ = expected_.isEmpty();
    }
    bool complete() const { return complete_; }
    bool differs() const { return differs_; }
    qint64 received() const { return received_; }
    Clock::time_point completedAt() const
    {
        std::lock_guard lock(mutex_);
        return completedAt_;
    }

private:
    void run()
    {
        QByteArray buffer(1 << 16, '\0');
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t n = ::read(fd_, buffer.data(), size_t(buffer.size()));
            if (n <= 0)
                continue;
            std::lock_guard lock(mutex_);
            const qint64 at = received_;
            if (at + n > expected_.size() ||
                std::memcmp(expected_.constData() + at, buffer.constData(), size_t(n)) != 0)
                differs_ = true;
            received_ = at + n;
            if (!complete_ && received_ >= expected_.size()) {
                completedAt_ = Clock::now();
                complete_ = true;
            }
        }
    }

    int fd_;
    mutable std::mutex mutex_;
    QByteArray expected_;
    std::atomic<qint64> received_{0};
    std::atomic<bool> differs_{false};
    std::atomic<bool> complete_{true};
    Clock::time_point completedAt_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// What the machine sends: `lines` numbered replies of exactly 40 bytes (CR LF
// included), then the line kEndLine. At full speed the thread writes as fast
// as the program takes the bytes; paced, it sends `bytesPerSecond`.
class Talk {
public:
    static constexpr int kLineBytes = 40;
    static constexpr const char *kEndLine = "end of the replies";

    Talk(const testing::Pty &pty, qint64 lines, double bytesPerSecond = 0)
        : fd_(pty.master()), lines_(lines), rate_(bytesPerSecond), thread_([this] { run(); })
    {
    }
    ~Talk()
    {
        stop_ = true;
        thread_.join();
    }
    bool done() const { return done_; }
    qint64 bytes() const { return lines_ * kLineBytes + qint64(std::strlen(kEndLine)) + 2; }

    static QByteArray line(qint64 n)
    {
        char text[64];
        std::snprintf(text, sizeof text, "ok %010lld x=135 y=70 z=40 state=ok\r\n",
                      static_cast<long long>(n % 10000000000LL));
        return QByteArray(text, kLineBytes);
    }

private:
    void run()
    {
        const Clock::time_point start = Clock::now();
        qint64 next = 0; // line
        QByteArray chunk;
        while (!stop_) {
            if (chunk.isEmpty()) {
                if (next == lines_ + 1)
                    break;
                // Up to 64000 bytes at full speed; paced, what is due by now.
                qint64 due = 1600;
                if (rate_ > 0) {
                    const double elapsed = secondsBetween(start, Clock::now());
                    due = qint64(elapsed * rate_ / kLineBytes) - next + 1;
                    if (due <= 0) {
                        std::this_thread::sleep_for(std::chrono::milliseconds(2));
                        continue;
                    }
                }
                for (; due > 0 && next < lines_; --due, ++next)
                    chunk += line(next);
                if (due > 0 && next == lines_) {
                    chunk += QByteArray(kEndLine) + "\r\n";
                    ++next;
                }
            }
            pollfd p{fd_, POLLOUT, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t n = ::write(fd_, chunk.constData(), size_t(chunk.size()));
            if (n > 0)
                chunk.remove(0, n);
        }
        done_ = next == lines_ + 1 && chunk.isEmpty();
    }

    int fd_;
    qint64 lines_;
    double rate_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

} // namespace perciva::bench
