/*
 * Plays the machine's end of the link. Bytes are cut at commas into tokens, and expect_ decides
 * how the next token is read: as a command, an axis value, a byte of text or a job line. A token
 * may be spread over several receive calls, its beginning waiting in partial_. The caller reports
 * the end of a burst with endOfBurst, which closes an open text or job and hands over the travel
 * and answer flag gathered since the last one, and calls answered to end a running test. describe
 * writes the resulting state out as lines.
 */
#include "machinemodel.h"

#include "jog.h"
#include "wholenumber.h"

#include <algorithm>
#include <cstdlib>

namespace perciva::sim {

namespace {

// Indexed by the digit less one: "t3" gives index 2, "SIMPLE". The length must match the digits
// isNumberedTest accepts.
constexpr std::string_view kTestNames[] = {"FILL", "ALL AREA", "SIMPLE", "CALLIBRAGE",
                                           "CALLIBRAGE POINTE"};

bool isNumberedTest(std::string_view token)
{
    return token.size() == 2 && token[0] == 't' && token[1] >= '1' && token[1] <= '5';
}

// Must list the same tokens as command() handles by name. value() relies on it, since command()
// would take any other token as the start of a job.
bool isCommand(std::string_view token)
{
    return token == "x" || token == "y" || token == "z" || token == "i" || token == "o" ||
           token == "r" || token == "t" || isNumberedTest(token);
}

std::int64_t sign(std::int64_t v)
{
    return (v > 0) - (v < 0);
}

std::string str(std::int64_t v)
{
    return std::to_string(v);
}

} // namespace

// Quotes bytes so that control and non-ASCII ones can be read: the byte 7 becomes \x07. The loop
// takes unsigned char so that bytes from 0x80 up give valid indexes into hex.
std::string shown(std::string_view bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (unsigned char c : bytes) {
        if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + "\"";
}

// Empty for a token that is no test.
std::string_view testName(std::string_view token)
{
    if (token == "t")
        return "TEXT";
    if (isNumberedTest(token))
        return kTestNames[token[1] - '1'];
    return {};
}

void MachineModel::receive(std::string_view bytes, std::vector<std::string> *tokens)
{
    while (!bytes.empty()) {
        const std::size_t comma = bytes.find(',');
        // Without a comma the count is npos, and the piece is all that is left.
        const std::string_view piece = bytes.substr(0, comma);
        // Bytes beyond the limit are counted in partialDropped_ instead of stored, so a stream
        // without commas cannot grow partial_ endlessly. The inner min keeps the unsigned
        // subtraction from wrapping.
        const std::size_t room = kMaxTokenBytes - std::min(kMaxTokenBytes, partial_.size());
        partial_.append(piece.substr(0, room));
        partialDropped_ += piece.size() - std::min(room, piece.size());
        if (comma == std::string_view::npos)
            return;
        bytes.remove_prefix(comma + 1);
        std::string complete = std::move(partial_);
        // A moved-from string has no guaranteed content, so it is cleared before the next token is
        // gathered.
        partial_.clear();
        partialDropped_ = 0;
        if (tokens)
            tokens->push_back(complete);
        token(std::move(complete));
    }
}

// Text and jobs end with the burst. An axis still waiting for its value and an unfinished token
// are kept, and the next burst can complete them.
Burst MachineModel::endOfBurst()
{
    if (expect_ == Expect::Text) {
        expect_ = Expect::Command;
        pendingEmpty_ = false;
    } else if (expect_ == Expect::JobLine) {
        expect_ = Expect::Command;
        finishJob(false);
    }
    const Burst burst = burst_;
    burst_ = {};
    return burst;
}

void MachineModel::answered()
{
    if (test_ && test_->running) {
        test_->running = false;
        ++changes_;
    }
}

void MachineModel::token(std::string token)
{
    switch (expect_) {
    case Expect::Command:
        command(std::move(token));
        break;
    case Expect::XValue:
    case Expect::YValue:
    case Expect::ZValue:
        value(token);
        break;
    case Expect::Text:
        textByte(token);
        break;
    case Expect::JobLine:
        jobLine(std::move(token));
        break;
    }
}

// The position is clamped to the jog area, z is taken as given. trace_ is initialised from
// position_, so position_ must be declared before it in the class.
MachineModel::MachineModel(const MachineStart &start)
    : position_{std::clamp<std::int64_t>(start.position.x, 0, machine::kJogWidthMm),
                std::clamp<std::int64_t>(start.position.y, 0, machine::kJogHeightMm)},
      z_(start.z), on_(start.on), trace_{position_}
{
}

void MachineModel::command(std::string token)
{
    ++changes_;
    if (token == "x" || token == "y" || token == "z") {
        expect_ = token == "x" ? Expect::XValue : token == "y" ? Expect::YValue : Expect::ZValue;
        // x and y mark the burst as answered, z does not. The flag stays set if an earlier command
        // in the burst set it.
        burst_.answered = burst_.answered || token != "z";
    } else if (token == "i" || token == "o") {
        on_ = token == "i";
    } else if (token == "r") {
        position_ = {};
        z_ = kHomeZ;
        // The trace restarts at the origin, so the way home is not drawn as a move.
        trace_.assign(1, Point{});
        traceCut_ = false;
    } else if (token == "t" || isNumberedTest(token)) {
        test_ = TestRun{token, {}, true};
        burst_.answered = true;
        if (token == "t") {
            expect_ = Expect::Text;
            pendingEmpty_ = false;
        }
    } else {
        // Any other token, even an empty one, is itself the first line of a job. job_ must be set
        // before jobLine, which writes its line count.
        jobLines_.clear();
        job_ = Job{};
        expect_ = Expect::JobLine;
        jobLine(std::move(token));
    }
}

void MachineModel::value(const std::string &token)
{
    const Expect axis = expect_;
    // Reset before the token is looked at, because a command carried out below may set its own
    // expectation. In "x,y,5" the "y" leaves a remark for x, then takes the 5 as its value.
    expect_ = Expect::Command;
    const std::optional<std::int32_t> mm = parseWholeNumber(token);
    if (!mm) {
        const char *name = axis == Expect::XValue ? "x" : axis == Expect::YValue ? "y" : "z";
        remark_ = std::string("\"") + name + "\" without a number of millimetres: got " + shown(token);
        ++changes_;
        // A command in its place is carried out; anything else is dropped.
        if (isCommand(token))
            command(token);
        return;
    }
    if (axis == Expect::XValue)
        move(*mm, 0);
    else if (axis == Expect::YValue)
        move(0, *mm);
    else {
        z_ += *mm;
        // Widened before the sign is changed, as the lowest 32-bit value has no positive
        // counterpart in 32 bits.
        burst_.travel += *mm < 0 ? -std::int64_t(*mm) : *mm;
        ++changes_;
    }
}

void MachineModel::move(std::int64_t dx, std::int64_t dy)
{
    using machine::kJogHeightMm;
    using machine::kJogWidthMm;
    const Point to{std::clamp<std::int64_t>(position_.x + dx, 0, kJogWidthMm),
                   std::clamp<std::int64_t>(position_.y + dy, 0, kJogHeightMm)};
    // Measured after clamping: a move of -5 from x = 0 has no travel and adds no corner, though it
    // still counts as a change.
    const std::int64_t travel = std::abs(to.x - position_.x) + std::abs(to.y - position_.y);
    ++changes_;
    if (travel == 0)
        return;
    burst_.travel += travel;
    // Merge with the last move when it goes on in the same direction.
    const Point from = position_;
    // Callers move one axis at a time, so equal signs mean the same straight line. With corners
    // 0,0 and 5,0, a move to 8,0 replaces the second corner.
    if (trace_.size() >= 2) {
        const Point &before = trace_[trace_.size() - 2];
        if (sign(from.x - before.x) == sign(to.x - from.x) &&
            sign(from.y - before.y) == sign(to.y - from.y))
            trace_.pop_back();
    }
    trace_.push_back(to);
    // The oldest corners go first, and traceCut_ stays set until "r" restarts the trace.
    if (trace_.size() > kMaxTraceCorners) {
        trace_.erase(trace_.begin(), trace_.begin() + std::ptrdiff_t(trace_.size() - kMaxTraceCorners));
        traceCut_ = true;
    }
    position_ = to;
}

void MachineModel::textByte(const std::string &token)
{
    // A comma byte arrives as two empty tokens: its own, then its separator's.
    if (token.empty()) {
        // The first empty token only waits for its partner: "a,,,b," gives "a", two empty tokens
        // and "b", hence the text "a,b". A non-empty token drops a waiting one.
        if (!pendingEmpty_) {
            pendingEmpty_ = true;
            return;
        }
        pendingEmpty_ = false;
    } else {
        pendingEmpty_ = false;
    }
    // command() sets test_ before it expects text, so it holds a value here.
    std::string &text = test_->text;
    const std::string bytes = token.empty() ? std::string(",") : token;
    text.append(bytes, 0, kMaxTextBytes - std::min(kMaxTextBytes, text.size()));
    ++changes_;
}

void MachineModel::jobLine(std::string token)
{
    const bool end = token == "...";
    // The end marker is added too and counts towards the job's length.
    jobLines_.add(std::move(token));
    job_->lines = jobLines_.count();
    ++changes_;
    if (end) {
        expect_ = Expect::Command;
        finishJob(true);
    }
}

void MachineModel::finishJob(bool ended)
{
    // Replaces the Receiving job with the result, so the lines are no longer needed.
    job_ = readJob(jobLines_, ended);
    jobLines_.clear();
    ++changes_;
}

// The order is fixed: position, on or off, trace, test, job, and a remark if there is one. Absent
// parts of a job that was read get no line.
std::vector<std::string> describe(const MachineModel &model)
{
    std::vector<std::string> lines;
    lines.push_back("position " + str(model.position().x) + " " + str(model.position().y) + " " +
                    str(model.z()));
    lines.push_back(model.on() ? "on" : "off");

    std::string trace = model.traceCut() ? "trace ..." : "trace";
    for (const Point &p : model.trace()) {
        trace += ' ';
        trace += str(p.x);
        trace += ',';
        trace += str(p.y);
    }
    lines.push_back(trace);

    if (const std::optional<TestRun> &test = model.test()) {
        std::string line = "test " + std::string(testName(test->token));
        if (test->token == "t")
            line += " " + shown(test->text);
        lines.push_back(line + (test->running ? " running" : " done"));
    } else {
        lines.push_back("test none");
    }

    const std::optional<Job> &job = model.job();
    if (!job) {
        lines.push_back("job none");
    } else if (job->state == Job::State::Receiving) {
        lines.push_back("job receiving, " + str(std::int64_t(job->lines)) + " lines");
    } else if (job->state == Job::State::Unreadable) {
        lines.push_back("job unreadable at line " + str(std::int64_t(job->stopLine)) + " " +
                        shown(job->stopToken) + ": " + job->problem);
    } else {
        lines.push_back("job read, " + str(std::int64_t(job->lines)) + " lines");
        if (const std::optional<JobArea> &a = job->area)
            lines.push_back("work area " + str(a->originX) + " " + str(a->originY) + " to " +
                            str(a->farX) + " " + str(a->farY) + ", plate Z " + str(a->plateZ));
        auto slot = [&](const char *name, const std::optional<JobSlot> &s) {
            if (s)
                lines.push_back(std::string(name) + " at " + str(s->x) + " " + str(s->y) + ", " +
                                str(s->width) + " x " + str(s->height) + ", depth " + str(s->depth));
        };
        slot("hole 1", job->hole1);
        slot("hole 2", job->hole2);
        slot("circle", job->circle);
    }
    if (!model.remark().empty())
        lines.push_back("remark " + model.remark());
    return lines;
}

} // namespace perciva::sim
