#pragma once
// A job as the simulated machine receives it: the lines of a job file, one
// token each, read with the job-file reader that LOAD uses, and what they put
// on the plate.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace perciva::sim {

// A job file has 42 lines, or 44 with a circle.
inline constexpr std::size_t kJobLines = 42;
inline constexpr std::size_t kCircleJobLines = 44;

// The work area: the origin and the far edges on the plate, and the plate's Z.
struct JobArea {
    std::int64_t originX = 0, originY = 0, plateZ = 0, farX = 0, farY = 0;
    friend bool operator==(const JobArea &, const JobArea &) = default;
};

// A hole, or the circle's bounding box: its corner measured from the work
// area's corner, its size and its depth below the plate.
struct JobSlot {
    std::int64_t x = 0, y = 0, width = 0, height = 0, depth = 0;
    friend bool operator==(const JobSlot &, const JobSlot &) = default;
};

struct Job {
    enum class State {
        Receiving,  // lines are still arriving
        Read,       // a whole job, every value read
        Unreadable, // see problem, stopLine, stopToken
    };
    State state = State::Receiving;
    std::size_t lines = 0; // lines received
    // A job in which no slot is open has no work area.
    std::optional<JobArea> area;
    std::optional<JobSlot> hole1, hole2, circle;

    std::string problem;
    std::size_t stopLine = 0; // from 1
    std::string stopToken;
};

// The lines of a job as they arrive. Only the first kCircleJobLines + 1 are
// kept: a longer job is too long whatever follows.
class JobLines {
public:
    void add(std::string line);
    void clear();
    std::size_t count() const { return count_; }
    const std::vector<std::string> &kept() const { return kept_; }
    const std::string &last() const { return last_; }

private:
    std::vector<std::string> kept_;
    std::size_t count_ = 0;
    std::string last_;
};

// Reads the job: its values with the job-file reader, then its length. A job
// that did not end with "..." (ended false) is unreadable. A value that is not
// a whole number stops reading at its line.
Job readJob(const JobLines &lines, bool ended);

} // namespace perciva::sim
