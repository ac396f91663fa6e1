#pragma once
// The simulated machine, free of any widget: what the token stream perciva
// sends does to it. The simulator's window draws this model and its --state
// output prints it.
//
//   "x" N, "y" N   move X or Y by N mm, kept within 0..270 x 0..150 (Y grows
//                  downward, as on screen)
//   "z" N          move Z by N mm
//   "i", "o"       on, off
//   "r"            CLEAR: back to 0, 0, 40 with an empty trace
//   "t1" .. "t5"   a test program
//   "t"            the TEXT test: the tokens that follow in the same burst are
//                  its bytes (a comma byte arrives as two empty tokens)
//   anything else  the first line of a job: the lines up to "..." (or to the
//                  end of the burst) are read as a job file
//
// A burst is what arrives before the line goes quiet; the caller says when
// that happens (endOfBurst), so the model knows nothing of time.

#include "jobview.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace perciva::sim {

inline constexpr std::int64_t kHomeZ = 40;

// Longest token kept; the rest of a longer one is dropped (and counted).
inline constexpr std::size_t kMaxTokenBytes = std::size_t(1) << 20;
// Longest TEXT kept, in bytes.
inline constexpr std::size_t kMaxTextBytes = 32767;
// Corners of the trace kept; older ones are dropped first.
inline constexpr std::size_t kMaxTraceCorners = 100000;

struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend bool operator==(const Point &, const Point &) = default;
};

struct TestRun {
    std::string token; // "t1" .. "t5", or "t" for TEXT
    std::string text;  // TEXT's bytes
    bool running = true;
};

// Bytes as the simulator prints them: in quotes, printable ASCII as it is,
// \r and \n as such, a quote or backslash after a backslash, any other byte
// as \xHH.
std::string shown(std::string_view bytes);

// The caption of perciva's option that starts the test: "FILL" for "t1" ...
// "TEXT" for "t".
std::string_view testName(std::string_view token);

// How the machine stands when the simulator starts: where perciva's
// controls say it is (by default the corner, Z 40, off). X and Y are kept
// within the plate.
struct MachineStart {
    Point position;
    std::int64_t z = kHomeZ;
    bool on = false;
};

// What a finished burst asks of the machine.
struct Burst {
    bool answered = false;    // it held a jog ("x", "y") or a test: the machine answers it
    std::int64_t travel = 0;  // mm moved on all axes, for the answer's delay
};

class MachineModel {
public:
    explicit MachineModel(const MachineStart &start = {});

    // Bytes as they arrive; a comma ends each token. The completed tokens
    // are appended to *tokens when it is given (as received, before any
    // length limit).
    void receive(std::string_view bytes, std::vector<std::string> *tokens = nullptr);
    // The line has gone quiet: a TEXT's bytes and a job without its end
    // marker end here. Returns what the burst asked for and starts the next.
    Burst endOfBurst();
    // The machine has answered: the running test is over.
    void answered();

    Point position() const { return position_; }
    std::int64_t z() const { return z_; }
    bool on() const { return on_; }
    // Corners of the moves since the last "r", from 0, 0: each move goes
    // from one corner to the next. Moves along the same line are merged.
    const std::vector<Point> &trace() const { return trace_; }
    // True once the oldest corners had to be dropped.
    bool traceCut() const { return traceCut_; }
    const std::optional<TestRun> &test() const { return test_; }
    // The last job (received or being received).
    const std::optional<Job> &job() const { return job_; }
    // The last thing the machine could not make sense of, if any.
    const std::string &remark() const { return remark_; }
    // Grows at every change, so a view knows when to draw again.
    std::uint64_t changes() const { return changes_; }

private:
    enum class Expect { Command, XValue, YValue, ZValue, Text, JobLine };

    void token(std::string token);
    void command(std::string token);
    void value(const std::string &token);
    void move(std::int64_t dx, std::int64_t dy);
    void textByte(const std::string &token);
    void jobLine(std::string token);
    void finishJob(bool ended);

    std::string partial_;
    std::size_t partialDropped_ = 0;

    Expect expect_ = Expect::Command;
    Point position_;
    std::int64_t z_ = kHomeZ;
    bool on_ = false;
    std::vector<Point> trace_{Point{}};
    bool traceCut_ = false;
    std::optional<TestRun> test_;
    bool pendingEmpty_ = false; // TEXT: an empty token, half of a comma byte
    std::optional<Job> job_;
    JobLines jobLines_;
    std::string remark_;
    Burst burst_;
    std::uint64_t changes_ = 0;
};

// The model as text, one fact per line (the --state output and what tests
// compare):
//   position 10 5 40
//   on
//   trace 0,0 10,0 10,5
//   test FILL running            (or: test none; test TEXT "Hi" done)
//   job read, 44 lines           (or: job none; job receiving, 12 lines;
//                                 job unreadable at line 9 "x": ...)
//   work area 10 20 to 270 150, plate Z 5
//   hole 1 at 30 40, 50 x 20, depth 3
//   circle at 100 60, 40 x 40, depth 2
//   remark ...                   (only when there is one)
std::vector<std::string> describe(const MachineModel &model);

} // namespace perciva::sim
