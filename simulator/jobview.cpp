/*
 * Turns the received lines of a job into a Job. JobLines counts all lines but stores only the
 * first few; readJob runs the stored ones through the reader and collects the values in a table of
 * optionals, from which the area, holes and circle are built once complete. The checks run in a
 * fixed order, values, end marker, length, and the first to fail supplies the message. Failures
 * are returned as an Unreadable job, not thrown.
 */
#include "jobview.h"

#include "errors.h"
#include "machinemodel.h"
#include "fulljob.h"
#include "wholenumber.h"

#include <array>

namespace perciva::sim {

namespace {

using jobfile::LoadStep;
using jobfile::Target;

// The values a job sets, each once it has been read.
struct Values {
    std::array<std::optional<std::int64_t>, 5> area; // origin X, origin Y, plate Z, far X, far Y
    // The outer index is the slot: 0 and 1 are the holes, 2 the circle. The inner order is that of
    // slotIndex.
    std::array<std::array<std::optional<std::int64_t>, 5>, 3> slots; // X, Y, Z, width, height
    bool circleOpen = false;
};

// Returns -1 for a target outside the work area, which tells readJob to file the value under a
// slot.
int areaIndex(Target target)
{
    switch (target) {
    case Target::OriginX: return 0;
    case Target::OriginY: return 1;
    case Target::PlateZ: return 2;
    case Target::FarX: return 3;
    case Target::FarY: return 4;
    default: return -1;
    }
}

// readJob uses the result as an index unchecked, so each target that areaIndex turns down and a
// Set step can carry needs a case here.
int slotIndex(Target target)
{
    switch (target) {
    case Target::X: return 0;
    case Target::Y: return 1;
    case Target::Z: return 2;
    case Target::Width: return 3;
    case Target::Height: return 4;
    default: return -1;
    }
}

// Thrown by number() and caught in readJob, which adds the line from the reader's position.
struct Stop {
    std::string problem;
};

// A token as a message shows it: a line of megabytes is cut short.
constexpr std::size_t kShownBytes = 60;
std::string shortened(const std::string &text)
{
    // A text of 100 bytes becomes its first 60 and "[...]".
    return text.size() <= kShownBytes ? text : text.substr(0, kShownBytes) + "[...]";
}

std::string notANumber(const std::string &text)
{
    return shown(shortened(text)) + " is not a whole number";
}

// A value the reader hands over as text (the plate values, X and Y) is a
// whole number too before the machine can use it.
std::int64_t number(const LoadStep &step)
{
    // The far edges come from the step's position, not from its text.
    if (step.target == Target::FarX || step.target == Target::FarY)
        return step.position;
    if (const std::optional<std::int32_t> value = parseWholeNumber(step.text))
        return *value;
    throw Stop{notANumber(step.text)};
}

std::optional<JobSlot> slot(const Values &values, int index)
{
    const auto &v = values.slots[std::size_t(index)];
    for (const auto &value : v)
        if (!value)
            return std::nullopt;
    // Depth is third in the table but last in JobSlot, hence the order 0, 1, 3, 4, 2.
    return JobSlot{*v[0], *v[1], *v[3], *v[4], *v[2]};
}

} // namespace

void JobLines::add(std::string line)
{
    ++count_;
    // Copied before the line is moved into kept_ below.
    last_ = line;
    // With 44 lines kept one more still fits, so kept_ stops at 45 while count_ and last_ go on.
    if (kept_.size() <= kCircleJobLines)
        kept_.push_back(std::move(line));
}

void JobLines::clear()
{
    kept_.clear();
    count_ = 0;
    last_.clear();
}

Job readJob(const JobLines &lines, bool ended)
{
    Job job;
    job.lines = lines.count();
    auto unreadable = [&](std::string problem, std::size_t line, std::string token) {
        job.state = Job::State::Unreadable;
        job.problem = std::move(problem);
        job.stopLine = line;
        job.stopToken = shortened(token);
        return job;
    };

    jobfile::FullJobReader reader(lines.kept());
    Values values;
    try {
        while (const std::optional<LoadStep> step = reader.next()) {
            if (step->kind == LoadStep::Kind::OpenCircle)
                values.circleOpen = true;
            if (step->kind != LoadStep::Kind::Set)
                continue;
            const std::int64_t value = number(*step);
            if (const int i = areaIndex(step->target); i >= 0)
                values.area[std::size_t(i)] = value;
            else
                values.slots[std::size_t(step->slot)][std::size_t(slotIndex(step->target))] = value;
        }
    } catch (const ConversionError &e) {
        // The line number starts at 1, the kept lines at index 0.
        const std::size_t line = std::size_t(reader.lineNumber());
        return unreadable(notANumber(e.offendingText), line, lines.kept()[line - 1]);
    } catch (const Stop &stop) {
        const std::size_t line = std::size_t(reader.lineNumber());
        return unreadable(stop.problem, line, lines.kept()[line - 1]);
    }

    if (!ended)
        return unreadable("no end marker \"...\"", lines.count(), lines.last());
    // An opened circle raises the required length from 42 to 44, so 43 lines are refused either
    // way.
    const std::size_t expected = values.circleOpen ? kCircleJobLines : kJobLines;
    if (lines.count() != expected)
        return unreadable(std::to_string(lines.count()) + " lines, where a job has " +
                              std::to_string(kJobLines) + " (" + std::to_string(kCircleJobLines) +
                              " with a circle)",
                          lines.count(), lines.last());

    job.state = Job::State::Read;
    const auto &a = values.area;
    if (a[0] && a[1] && a[2] && a[3] && a[4])
        job.area = JobArea{*a[0], *a[1], *a[2], *a[3], *a[4]};
    // A closed record leaves its hole empty even if values were read for it.
    if (!reader.isClosedRecord(0))
        job.hole1 = slot(values, 0);
    if (!reader.isClosedRecord(1))
        job.hole2 = slot(values, 1);
    if (values.circleOpen)
        job.circle = slot(values, 2);
    return job;
}

} // namespace perciva::sim
