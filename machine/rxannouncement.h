#pragma once
// The serial component's receive event, announced from the event loop: at
// most one is on its way at a time, and one that comes while the background
// writer has the line waits until it lets go (what the writer takes in
// meanwhile is its own to read).

#include <QObject>
#include <functional>

namespace perciva::machine {

class RxAnnouncement {
public:
    // `held` says whether the writer has the line; `announce` raises the
    // event. Both run on `context`'s thread, and nothing runs once it is gone.
    RxAnnouncement(QObject *context, std::function<bool()> held, std::function<void()> announce)
        : context_(context), held_(std::move(held)), announce_(std::move(announce))
    {
    }

    // Something came in: the event comes at the next turn of the event loop,
    // unless one is on its way or waits for the writer already.
    void post();
    // The writer has let go of the line: an event that waited for it comes.
    void released();

private:
    enum class State {
        Quiet,         // nothing to announce
        Posted,        // an event is on its way in the event loop
        WaitsForWriter // it came while the writer had the line
    };
    QObject *context_;
    std::function<bool()> held_;
    std::function<void()> announce_;
    State state_ = State::Quiet;
};

} // namespace perciva::machine
