#pragma once
// The machine's end of a test's line: it reads what comes, on a thread of
// its own, while the program is busy sending; `atByte` bytes in, it does
// `then` once (stop the line as CTS held low, close the master end, ...).

#include "testpty.h"

#include <QByteArray>
#include <QTest>

#include <atomic>
#include <functional>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace perciva::testing {

class ReadingMachine {
public:
    ReadingMachine(Pty &pty, qsizetype atByte, std::function<void()> then)
        : thread_([this, &pty, atByte, then] {
              bool done = false;
              char buffer[65536];
              while (!stop_) {
                  pollfd fd{pty.master(), POLLIN, 0};
                  if (::poll(&fd, 1, 20) != 1)
                      continue;
                  const ssize_t n = ::read(pty.master(), buffer, sizeof buffer);
                  if (n <= 0)
                      continue;
                  received_.append(buffer, n);
                  if (!done && received_.size() >= atByte) {
                      done = true;
                      then();
                  }
              }
          })
    {
    }
    // Everything it read, once the line has been quiet for a moment.
    QByteArray finish()
    {
        QTest::qWait(200);
        stop_ = true;
        thread_.join();
        return received_;
    }
    ~ReadingMachine()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    QByteArray received_;
    std::thread thread_;
};

} // namespace perciva::testing
