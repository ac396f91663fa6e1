#pragma once
// Waiting for the program in the picture tools: the event loop runs until a
// condition holds, for a bounded time, without spinning.

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace perciva {

// Runs the event loop until `done` holds, for at most `ms` milliseconds, then
// handles what is still pending. Returns whether `done` holds.
inline bool waitFor(const std::function<bool()> &done, int ms = 10000)
{
    if (!done()) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done())
                loop.quit();
        });
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        poll.start(10);
        loop.exec();
    }
    QCoreApplication::processEvents();
    return done();
}

} // namespace perciva
