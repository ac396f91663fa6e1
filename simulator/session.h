#pragma once
// The simulator's side of the serial line, free of any widget and of any
// clock of its own: the caller hands it the bytes that arrive and the time,
// and asks when it next has something to do.
//
// Every token received is printed as a line "< "TOKEN"". A burst ends when
// the line has been quiet for kBurstGap; a burst that held a jog or a test
// gets the answer (the reply text, printed as "> "REPLY""), which ends
// perciva's waiting state. The answer comes once the machine would have made
// the burst's moves at the feed rate (none given: at once), after the moves
// of earlier bursts, and --delay later still.

#include "machinemodel.h"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace perciva::sim {

using Clock = std::chrono::steady_clock;

inline constexpr auto kBurstGap = std::chrono::milliseconds(50);

struct SessionOptions {
    bool silent = false;                 // never answer
    std::chrono::milliseconds delay{0};  // added to every answer
    std::string reply = "ok\r\n";
    std::int64_t feedMmPerMin = 0;       // 0: moves take no time
    bool state = false;                  // print the model after every burst and answer
    MachineStart start;                  // the machine before the first byte
};

// What the caller does next: print these lines, write these bytes to the line.
struct SessionOutput {
    std::vector<std::string> printed;
    std::string written;
};

// How long moves of `travel` mm take at `feedMmPerMin` (0: no time).
std::chrono::milliseconds travelTime(std::int64_t travel, std::int64_t feedMmPerMin);

class Session {
public:
    explicit Session(SessionOptions options);

    // Bytes arrived from the line at `now`.
    void received(std::string_view bytes, Clock::time_point now, SessionOutput &out);
    // Time has come to `now`: ends a burst that has gone quiet, answers what is due.
    void advance(Clock::time_point now, SessionOutput &out);
    // When advance has something to do next, if ever.
    std::optional<Clock::time_point> nextDeadline() const;

    const MachineModel &model() const { return model_; }
    // Bytes have arrived and the line has not gone quiet since.
    bool burstRunning() const { return burstEnd_.has_value(); }

private:
    void printState(SessionOutput &out) const;

    SessionOptions options_;
    MachineModel model_;
    std::optional<Clock::time_point> burstEnd_;
    std::optional<Clock::time_point> busyUntil_; // the machine's moves end here
    std::deque<Clock::time_point> answersDue_;   // one per answered burst
};

// The reply as typed on the command line: \r, \n, \t, \\ and \xHH are understood.
std::string unescape(std::string_view text);

} // namespace perciva::sim
