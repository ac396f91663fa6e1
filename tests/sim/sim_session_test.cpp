// The simulator's serial line: what it prints, when it answers. The clock is
// the test's: every time below is given, none is waited for.

#include "session.h"

#include <gtest/gtest.h>

using namespace perciva::sim;
using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

namespace {

const Clock::time_point t0{};

// The line with its own clock: bytes arrive at a given time, and time runs on
// to a given time, stopping at every deadline on the way. What is printed is
// kept with the millisecond it came at.
struct Line {
    Session session;
    Lines printed;
    std::string written;

    explicit Line(SessionOptions options = {}) : session(std::move(options)) {}

    void send(std::string_view bytes, Clock::time_point at)
    {
        run(at);
        SessionOutput out;
        session.received(bytes, at, out);
        take(out, at);
    }
    void run(Clock::time_point until)
    {
        while (const std::optional<Clock::time_point> due = session.nextDeadline()) {
            if (*due > until)
                break;
            SessionOutput out;
            session.advance(*due, out);
            take(out, *due);
        }
    }
    void take(const SessionOutput &out, Clock::time_point at)
    {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at - t0).count();
        for (const std::string &line : out.printed)
            printed.push_back(std::to_string(ms) + " " + line);
        written += out.written;
    }
};

SessionOptions feed(std::int64_t mmPerMin, std::chrono::milliseconds delay = 0ms)
{
    SessionOptions options;
    options.feedMmPerMin = mmPerMin;
    options.delay = delay;
    return options;
}

} // namespace

TEST(SimLine, PrintsEveryTokenAndAnswersAJogOnceTheLineIsQuiet)
{
    Line line;
    line.send("x,", t0);
    line.send("5,z", t0 + 10ms);
    line.send(",5,", t0 + 30ms);
    line.run(t0 + 1h);
    EXPECT_EQ(line.printed, (Lines{"0 < \"x\"", "10 < \"5\"", "30 < \"z\"", "30 < \"5\"",
                                   "80 > \"ok\\r\\n\""}));
    EXPECT_EQ(line.written, "ok\r\n");
}

struct NoAnswerCase {
    const char *name;
    std::string stream;
};
void PrintTo(const NoAnswerCase &c, std::ostream *os)
{
    *os << c.name;
}
class NoAnswer : public ::testing::TestWithParam<NoAnswerCase> {};

TEST_P(NoAnswer, ForCommandsThatNeedNone)
{
    Line line;
    line.send(GetParam().stream, t0);
    line.run(t0 + 1h);
    EXPECT_EQ(line.written, "");
}

INSTANTIATE_TEST_SUITE_P(
    Sim, NoAnswer,
    ::testing::Values(NoAnswerCase{"ZUpAndDown", "z,5,z,-5,"}, NoAnswerCase{"OnOff", "i,o,"},
                      NoAnswerCase{"Clear", "r,"},
                      NoAnswerCase{"JobLinesThatLookLikeCommands", "0,x,t1,y,..."}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(SimLine, SilentNeverAnswers)
{
    SessionOptions options;
    options.silent = true;
    Line line(options);
    line.send("t1,", t0);
    line.run(t0 + 1h);
    EXPECT_EQ(line.printed, (Lines{"0 < \"t1\"", "50   (silent: no answer)"}));
    EXPECT_EQ(line.written, "");
}

// When the answer to a burst of moves comes, counted from the burst's end.
struct FeedCase {
    const char *name;
    SessionOptions options;
    std::string stream;
    std::int64_t answerAfterMs;
};
void PrintTo(const FeedCase &c, std::ostream *os)
{
    *os << c.name;
}
class Feed : public ::testing::TestWithParam<FeedCase> {};

TEST_P(Feed, AnswerComesWhenTheMoveIsDone)
{
    const FeedCase &c = GetParam();
    Line line(c.options);
    line.send(c.stream, t0);
    line.run(t0 + 1h);
    ASSERT_FALSE(line.printed.empty());
    EXPECT_EQ(line.printed.back(), std::to_string(50 + c.answerAfterMs) + " > \"ok\\r\\n\"");
}

// GCC 12 at -O3 takes the reply text of these cases' options for possibly
// uninitialized when it inlines their destruction, a known false positive of
// that compiler for std::string members with default initializers.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
INSTANTIATE_TEST_SUITE_P(
    Sim, Feed,
    ::testing::Values(FeedCase{"NoFeedAnswersAtOnce", {}, "x,5,", 0},
                      FeedCase{"FiveMmAt600MmPerMin", feed(600), "x,5,", 500},
                      FeedCase{"BothAxesOfTheBurst", feed(600), "x,5,y,5,", 1000},
                      FeedCase{"ClampedMoveTakesWhatItMoves", feed(600), "x,-5,", 0},
                      FeedCase{"ZMovesTakeTimeToo", feed(600), "z,-5,x,5,", 1000},
                      FeedCase{"RoundedUpToTheMillisecond", feed(7), "x,1,", 8572},
                      FeedCase{"DelayComesOnTop", feed(600, 200ms), "x,5,", 700},
                      FeedCase{"TestsTakeOnlyTheDelay", feed(600, 200ms), "t2,", 200}),
    [](const auto &info) { return std::string(info.param.name); });
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The machine makes one move after the other: an answer waits for the moves
// of earlier bursts too.
TEST(SimLine, MovesOfLaterBurstsWaitForEarlierOnes)
{
    Line line(feed(60)); // 1 mm a second
    line.send("x,5,", t0);
    line.send("y,5,", t0 + 1s);
    line.run(t0 + 1h);
    EXPECT_EQ(line.printed, (Lines{"0 < \"x\"", "0 < \"5\"", "1000 < \"y\"", "1000 < \"5\"",
                                   "5050 > \"ok\\r\\n\"", "10050 > \"ok\\r\\n\""}));
}

TEST(SimLine, StatePrintedAfterEveryBurstAndAnswer)
{
    SessionOptions options;
    options.state = true;
    options.delay = 100ms;
    Line line(options);
    line.send("i,t1,", t0);
    line.run(t0 + 1h);
    EXPECT_EQ(line.printed,
              (Lines{"0 < \"i\"", "0 < \"t1\"", "50 = position 0 0 40", "50 = on", "50 = trace 0,0",
                     "50 = test FILL running", "50 = job none", "50 =", "150 > \"ok\\r\\n\"",
                     "150 = position 0 0 40", "150 = on", "150 = trace 0,0", "150 = test FILL done",
                     "150 = job none", "150 ="}));
}

TEST(SimLine, ReplyAsTypedOnTheCommandLine)
{
    EXPECT_EQ(unescape("done\\r\\n"), "done\r\n");
    EXPECT_EQ(unescape("\\x06\\t\\\\"), "\x06\t\\");
    EXPECT_EQ(unescape("end\\"), "end\\");
}
