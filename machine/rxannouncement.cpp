/*
 * Three states merge repeated posts into one queued call, which asks held_ only when it runs.
 */
#include "rxannouncement.h"

namespace perciva::machine {

void RxAnnouncement::post()
{
    if (state_ != State::Quiet)
        return;
    state_ = State::Posted;
    QMetaObject::invokeMethod(
        context_,
        [this] {
            if (held_()) {
                state_ = State::WaitsForWriter;
                return;
            }
            // Set before announce_(), so a post() made inside it is queued, not swallowed.
            state_ = State::Quiet;
            announce_();
        },
        Qt::QueuedConnection);
}

void RxAnnouncement::released()
{
    if (state_ != State::WaitsForWriter)
        return;
    // post() does nothing unless Quiet; its queued call asks held_ afresh.
    state_ = State::Quiet;
    post();
}

} // namespace perciva::machine
