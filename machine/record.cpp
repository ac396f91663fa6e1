#include "record.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include <pwd.h>
#include <syslog.h>
#include <unistd.h>

namespace perciva::machine {

namespace {

// The lines waiting for the system log, and the one thread that hands them
// over. Made once and never taken apart: the thread may be held in syslog()
// when the program ends.
class Recorder {
public:
    void add(std::string line, int priority)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (waiting_.size() >= kRecordWaiting) {
                ++dropped_;
                return;
            }
            waiting_.push_back({priority, std::move(line)});
            if (!started_) {
                std::thread([this] { run(); }).detach();
                started_ = true;
            }
        }
        changed_.notify_all();
    }

    bool flushed(std::chrono::milliseconds bound)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, bound, [this] { return waiting_.empty() && !handing_; });
    }

private:
    struct Line {
        int priority;
        std::string text;
    };

    void run()
    {
        // LOG_NDELAY: the socket opens now, not at the first line. No
        // LOG_CONS: without a log daemon nothing goes to the console.
        ::openlog("perciva", LOG_PID | LOG_NDELAY, LOG_USER);
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return !waiting_.empty(); });
            Line line = std::move(waiting_.front());
            waiting_.pop_front();
            const std::size_t dropped = std::exchange(dropped_, 0);
            handing_ = true;
            lock.unlock();
            if (dropped > 0)
                ::syslog(LOG_WARNING, "%s: %zu lines of the record were lost: the system log took none for a while",
                         recordAccount().c_str(), dropped);
            ::syslog(line.priority, "%s", line.text.c_str());
            lock.lock();
            handing_ = false;
            changed_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Line> waiting_;
    std::size_t dropped_ = 0;
    bool started_ = false;
    bool handing_ = false; // a line is in syslog()
};

Recorder &recorder()
{
    static Recorder *const made = new Recorder;
    return *made;
}

} // namespace

std::string recordAccount()
{
    static const std::string account = [] {
        const uid_t uid = ::getuid();
        std::string name;
        passwd entry{};
        passwd *found = nullptr;
        char buffer[4096];
        if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
            name = found->pw_name;
        else
            name = "(no name)";
        return name + " (uid " + std::to_string(uid) + ")";
    }();
    return account;
}

void record(const std::string &what, RecordLevel level) noexcept
{
    // The action goes on whatever happens here (no memory, no thread to be
    // had): the line is lost, nothing else.
    try {
        // One line each: a message's line breaks become blanks.
        std::string line = recordAccount() + ": " + what;
        for (char &c : line)
            if (c == '\n' || c == '\r')
                c = ' ';
        recorder().add(std::move(line), level == RecordLevel::Warning ? LOG_WARNING : LOG_INFO);
    } catch (...) {
    }
}

bool recordFlushed(std::chrono::milliseconds bound)
{
    return recorder().flushed(bound);
}

std::string executeRecord(const std::string &path, std::size_t sent, std::size_t total, ExecuteEnd end,
                          const std::string &why)
{
    const std::string counts = std::to_string(sent) + " of " + std::to_string(total) + " lines";
    std::string line = "EXECUTE " + path + ": ";
    switch (end) {
    case ExecuteEnd::Whole:
        return line + counts + " sent whole";
    case ExecuteEnd::Stopped:
        return line + "stopped after " + counts + (why.empty() ? std::string() : ": " + why);
    case ExecuteEnd::NotConnected:
        return line + "not connected, " + counts + " sent";
    case ExecuteEnd::WindowsPlate:
        return line + "refused, a plate of the Windows edition, " + counts + " sent";
    case ExecuteEnd::Cancelled:
        break;
    }
    return line + "cancelled at the question, " + counts + " sent";
}

} // namespace perciva::machine
