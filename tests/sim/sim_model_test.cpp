// The simulated machine's model: what a token stream does to it.

#include "machinemodel.h"
#include "workedexample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace perciva::sim;
using Lines = std::vector<std::string>;

namespace {

// The stream as it arrives; a "|" marks where the line goes quiet, and so
// does the stream's end.
MachineModel after(std::string_view stream)
{
    MachineModel model;
    for (;;) {
        // With no bar left, `find` gives `npos` and `substr` takes the whole rest, so even an
        // empty stream makes one `receive` and one `endOfBurst`. "x,|5," becomes two bursts, "x,"
        // and "5,".
        const std::size_t gap = stream.find('|');
        model.receive(stream.substr(0, gap));
        model.endOfBurst();
        if (gap == std::string_view::npos)
            return model;
        stream.remove_prefix(gap + 1);
    }
}

// Relies on the fixed order of the first lines of `describe`: the tests here read the position at
// index 0, the trace at 2 and the running test at 3. A line inserted before these breaks them all.
std::string traceText(const MachineModel &model)
{
    return describe(model)[2];
}

// The lines of describe() from "job ..." on, without a remark.
Lines jobText(const MachineModel &model)
{
    const Lines all = describe(model);
    Lines job;
    bool in = false;
    // Once set, `in` stays set: the work area, hole and circle lines that follow do not start with
    // "job " themselves but belong to the result.
    for (const std::string &line : all) {
        in = in || line.rfind("job ", 0) == 0;
        if (in && line.rfind("remark ", 0) != 0)
            job.push_back(line);
    }
    return job;
}

// Thirteen zeros make the record of a closed slot: three of them with two separators and the end
// marker are the 42 lines of a job that shows no hole.
Lines zeros(int count)
{
    return Lines(std::size_t(count), "0");
}

Lines concat(std::initializer_list<Lines> parts)
{
    Lines all;
    for (const Lines &part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The worked example's job file: hole slot 1 (its record the first 13 lines)
// and the circle open.
const Lines kWorkedExample = perciva::testing::workedExampleLines();
// The `min` keeps the end iterator inside the list should the example ever have fewer than 13
// lines. `kWorkedExample` must stay defined above this line, since constants of one file are
// initialised in order of definition.
const Lines kHole1(kWorkedExample.begin(), kWorkedExample.begin() + std::min<std::size_t>(13, kWorkedExample.size()));

// A job file's lines as EXECUTE sends them.
std::string stream(const Lines &lines)
{
    std::string bytes;
    // The last line gets its comma too; a token counts as complete only when its comma has come.
    for (const std::string &line : lines)
        bytes += line + ",";
    return bytes;
}

Lines with(Lines lines, std::size_t lineNumber, std::string text)
{
    // Line numbers count from 1, as in the model's "unreadable at line" messages, so 9 changes
    // index 8. The number must lie within the list, as `[]` does not check it. `lines` is a copy,
    // so the shared constant keeps its values.
    lines[lineNumber - 1] = std::move(text);
    return lines;
}

} // namespace

// Jogs, Z and CLEAR ---------------------------------------------------------

struct MoveCase {
    // Becomes part of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores.
    const char *name;
    std::string stream;
    std::int64_t x, y, z;
    std::string trace;
};
// GoogleTest finds this by argument type and shows the case by name; without it a failure would
// print the struct's raw bytes.
void PrintTo(const MoveCase &c, std::ostream *os)
{
    *os << c.name;
}
class Moves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Moves, PositionAndTrace)
{
    const MoveCase &c = GetParam();
    const MachineModel model = after(c.stream);
    // The outer parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces.
    EXPECT_EQ(model.position(), (Point{c.x, c.y}));
    EXPECT_EQ(model.z(), c.z);
    EXPECT_EQ(traceText(model), c.trace);
}

// The trace holds corners, not steps: 5 and 5 along X give the single point 10,0, while 10 and
// then -5 keep 10,0 as a turning point. Steps blocked at an edge add no point. Z starts at 40, so
// 5, -5 and -50 end at -10.
INSTANTIATE_TEST_SUITE_P(
    Sim, Moves,
    ::testing::Values(
        MoveCase{"JogsFromTheCorner", "x,5,x,5,y,5,", 10, 5, 40, "trace 0,0 10,0 10,5"},
        MoveCase{"NothingBeyondTheTopLeftCorner", "x,-5,y,-5,", 0, 0, 40, "trace 0,0"},
        MoveCase{"LongStepsStopAtTheFarEdges", "x,300,y,200,x,5,y,5,", 270, 150, 40,
                 "trace 0,0 270,0 270,150"},
        MoveCase{"TurningBackIsACorner", "x,10,x,-5,", 5, 0, 40, "trace 0,0 10,0 5,0"},
        MoveCase{"ZMovesWithoutLimitAndLeavesNoTrace", "z,5,z,-5,z,-50,", 0, 0, -10, "trace 0,0"},
        MoveCase{"ClearGoesBackToTheStart", "x,10,y,10,z,5,r,x,5,", 5, 0, 40, "trace 0,0 5,0"},
        MoveCase{"AStepThatIsNotANumberIsDropped", "x,abc,y,5,", 0, 5, 40, "trace 0,0 0,5"},
        MoveCase{"ACommandInPlaceOfTheStepIsCarriedOut", "x,y,5,", 0, 5, 40, "trace 0,0 0,5"},
        MoveCase{"AStepSplitFromItsCommandStillMoves", "x,|5,", 5, 0, 40, "trace 0,0 5,0"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Sim, StepsThatAreNotNumbersAreRemarked)
{
    const MachineModel model = after("x,abc,");
    EXPECT_EQ(model.remark(), "\"x\" without a number of millimetres: got \"abc\"");
    // The remark has to be the last line of `describe`, after the job lines.
    EXPECT_EQ(describe(model).back(), "remark " + model.remark());
}

TEST(Sim, OnAndOff)
{
    EXPECT_FALSE(after("").on());
    EXPECT_TRUE(after("i,").on());
    EXPECT_FALSE(after("i,o,").on());
    EXPECT_TRUE(after("o,i,r,").on()); // CLEAR leaves it as it is
}

// A machine that starts as perciva's controls show it: on, the tool where
// perciva's next jog starts from; the moves go on from there, CLEAR takes it
// to the corner.
TEST(Sim, StartsWhereItIsTold)
{
    MachineModel model(MachineStart{{10, 5}, 30, true});
    EXPECT_EQ(describe(model)[0], "position 10 5 30");
    EXPECT_TRUE(model.on());
    model.receive("x,5,o,");
    model.endOfBurst();
    EXPECT_EQ(describe(model)[0], "position 15 5 30");
    // The trace begins at the given start, not at the corner.
    EXPECT_EQ(model.trace(), (std::vector<Point>{{10, 5}, {15, 5}}));
    EXPECT_FALSE(model.on());
    model.receive("r,");
    model.endOfBurst();
    // CLEAR returns to the fixed 0, 0, 40 and not to the start values 10, 5, 30 handed to the
    // constructor.
    EXPECT_EQ(describe(model)[0], "position 0 0 40");
}

// Test programs --------------------------------------------------------------

struct TestCase {
    const char *name;
    std::string stream;
    std::string shown;
};
void PrintTo(const TestCase &c, std::ostream *os)
{
    *os << c.name;
}
class Tests : public ::testing::TestWithParam<TestCase> {};

TEST_P(Tests, RunningTestAndItsText)
{
    const TestCase &c = GetParam();
    EXPECT_EQ(describe(after(c.stream))[3], c.shown);
}

// After a bare "t" each token is a piece of text, even "x" or "r". A comma in the text is sent as
// ",,", which splits into two empty tokens: "a,,,b,,," therefore reads as "a,b,". Bytes outside
// ASCII are shown one by one as hex escapes.
INSTANTIATE_TEST_SUITE_P(
    Sim, Tests,
    ::testing::Values(TestCase{"None", "x,5,", "test none"},
                      TestCase{"Fill", "t1,", "test FILL running"},
                      TestCase{"CalibrationTip", "t5,", "test CALLIBRAGE POINTE running"},
                      TestCase{"Text", "t,H,i,", "test TEXT \"Hi\" running"},
                      TestCase{"EmptyText", "t,", "test TEXT \"\" running"},
                      TestCase{"TextWithCommas", "t,a,,,b,,,", "test TEXT \"a,b,\" running"},
                      TestCase{"TextOutsideAscii", "t,\xC3,\xA9,", "test TEXT \"\\xC3\\xA9\" running"},
                      TestCase{"TextOfCommandLetters", "t,x,5,r,", "test TEXT \"x5r\" running"},
                      TestCase{"TheLastTestCounts", "t1,t3,", "test SIMPLE running"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Sim, TextEndsWithItsBurstAndTheTestWithTheAnswer)
{
    MachineModel model;
    model.receive("t,H,i,");
    model.endOfBurst();
    model.receive("x,5,");
    model.endOfBurst();
    // The jog is obeyed because the quiet line closed the text; in the same burst "x" and "5"
    // would have joined it. The test itself goes on running until `answered` is called.
    EXPECT_EQ(model.position(), (Point{5, 0}));
    EXPECT_EQ(describe(model)[3], "test TEXT \"Hi\" running");
    model.answered();
    EXPECT_EQ(describe(model)[3], "test TEXT \"Hi\" done");
}

// What a burst asks for ---------------------------------------------------------

struct BurstCase {
    const char *name;
    std::string stream;
    bool answered;
    std::int64_t travel;
};
void PrintTo(const BurstCase &c, std::ostream *os)
{
    *os << c.name;
}
class Bursts : public ::testing::TestWithParam<BurstCase> {};

TEST_P(Bursts, AnswerAndTravel)
{
    const BurstCase &c = GetParam();
    // Feeds the model directly instead of through `after`, which throws away the `Burst` that is
    // checked here.
    MachineModel model;
    model.receive(c.stream);
    const Burst burst = model.endOfBurst();
    EXPECT_EQ(burst.answered, c.answered);
    EXPECT_EQ(burst.travel, c.travel);
    EXPECT_FALSE(model.endOfBurst().answered); // the next burst starts afresh
}

// Travel adds up the distance really moved on all axes: 10 in X and 5 in Y make 15, and a jog
// against the edge makes 0 yet still gets its answer. Z counts as travel but asks for no answer.
INSTANTIATE_TEST_SUITE_P(
    Sim, Bursts,
    ::testing::Values(BurstCase{"Jog", "x,5,", true, 5},
                      BurstCase{"JogAtTheEdge", "x,-5,", true, 0},
                      BurstCase{"TwoAxes", "x,10,y,5,", true, 15},
                      BurstCase{"ZIsNotAnswered", "z,-5,", false, 5},
                      BurstCase{"OnOffAndClear", "i,o,r,", false, 0},
                      BurstCase{"Test", "t2,", true, 0},
                      BurstCase{"TextTest", "t,x,", true, 0},
                      BurstCase{"Job", stream(kWorkedExample), false, 0}),
    [](const auto &info) { return std::string(info.param.name); });

// Jobs ---------------------------------------------------------------------------

struct JobCase {
    const char *name;
    Lines lines;
    Lines shown;
};
void PrintTo(const JobCase &c, std::ostream *os)
{
    *os << c.name;
}
class Jobs : public ::testing::TestWithParam<JobCase> {};

TEST_P(Jobs, ReadAsLoadReadsThem)
{
    const JobCase &c = GetParam();
    EXPECT_EQ(jobText(after(stream(c.lines))), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Sim, Jobs,
    ::testing::Values(
        JobCase{"WorkedExample", kWorkedExample,
                {"job read, 44 lines", "work area 10 20 to 270 150, plate Z 5",
                 "hole 1 at 30 40, 50 x 20, depth 3", "circle at 100 60, 40 x 40, depth 2"}},
        JobCase{"SecondHoleOnlyGivesThePlateValues",
                concat({zeros(13), {"---"},
                        {"67", "37", "2", "202", "112", "5", "6", "9", "15", "26", "5", "6", "0"},
                        {"---"}, zeros(13), {"..."}}),
                {"job read, 42 lines", "work area 67 37 to 202 112, plate Z 2",
                 "hole 2 at 5 6, 10 x 20, depth 7"}},
        JobCase{"NoSlotOpen", concat({zeros(13), {"---"}, zeros(13), {"---"}, zeros(13), {"..."}}),
                {"job read, 42 lines"}},
        JobCase{"FarCornerNotANumber", with(kWorkedExample, 9, "8O"),
                {"job unreadable at line 9 \"8O\": \"8O\" is not a whole number"}},
        JobCase{"OriginNotANumber", with(kWorkedExample, 1, "ten"),
                {"job unreadable at line 1 \"ten\": \"ten\" is not a whole number"}},
        JobCase{"DepthMeasuredFromAPlateZThatIsNotANumber", with(kWorkedExample, 31, "5x"),
                {"job unreadable at line 36 \"7\": \"5x\" is not a whole number"}},
        JobCase{"TooShort", concat({kHole1, {"---"}, zeros(13), {"---"}, zeros(12), {"..."}}),
                {"job unreadable at line 41 \"...\": 41 lines, where a job has 42 (44 with a circle)"}},
        JobCase{"CircleSeparatorWithoutTheCircle",
                concat({kHole1, {"---"}, zeros(13), {"+++"}, zeros(13), {"..."}}),
                {"job unreadable at line 42 \"...\": 42 lines, where a job has 42 (44 with a circle)"}},
        JobCase{"TooLong", concat({Lines(kWorkedExample.begin(), kWorkedExample.end() - 1), zeros(5), {"..."}}),
                {"job unreadable at line 49 \"...\": 49 lines, where a job has 42 (44 with a circle)"}},
        JobCase{"WithoutEndMarker", concat({kHole1, {"---"}, zeros(13)}),
                {"job unreadable at line 27 \"0\": no end marker \"...\""}},
        JobCase{"FarLongerThanAnyJob", concat({kHole1, zeros(100000), {"..."}}),
                {"job unreadable at line 100014 \"...\": 100014 lines, where a job has 42 (44 with a circle)"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Sim, AJobThatIsStillArrivingIsCounted)
{
    MachineModel model;
    model.receive(stream(Lines(kWorkedExample.begin(), kWorkedExample.begin() + 12)));
    // No `endOfBurst` comes before this check: a job without its end marker is reported as
    // unreadable once the line goes quiet, as the case without an end marker shows.
    EXPECT_EQ(jobText(model), Lines{"job receiving, 12 lines"});
    model.receive("0,---,");
    EXPECT_EQ(jobText(model), Lines{"job receiving, 14 lines"});
}

TEST(Sim, CommandsAfterAJobAreCommandsAgain)
{
    MachineModel model;
    // The jog follows "..." within the same burst, so it is the end marker, not a pause, that
    // brings the model back to commands.
    model.receive(stream(kWorkedExample) + "x,5,");
    model.endOfBurst();
    EXPECT_EQ(model.position(), (Point{5, 0}));
    EXPECT_EQ(jobText(model)[0], "job read, 44 lines");
}

TEST(Sim, ANewJobReplacesTheLastOne)
{
    MachineModel model;
    model.receive(stream(kWorkedExample));
    model.endOfBurst();
    model.receive(stream(with(kWorkedExample, 6, "31")));
    model.endOfBurst();
    EXPECT_EQ(jobText(model)[2], "hole 1 at 31 40, 49 x 20, depth 3");
}

TEST(Sim, AHugeTokenIsCutShort)
{
    MachineModel model;
    std::vector<std::string> tokens;
    const std::string huge(kMaxTokenBytes + 1000, '7');
    // Carries no comma, so the model must hold the unfinished token until the next `receive`; the
    // limit applies to both parts together. `substr(5000)` throws if the string is shorter, so
    // `kMaxTokenBytes` must be at least 4000.
    model.receive(huge.substr(0, 5000), &tokens);
    model.receive(huge.substr(5000) + ",", &tokens);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].size(), kMaxTokenBytes);
    model.endOfBurst();
    std::string shown = "\"";
    shown.append(60, '7');
    shown += "[...]\"";
    // The text appears twice, as the line and as the value that failed, each time cut to 60
    // characters.
    EXPECT_EQ(jobText(model)[0], "job unreadable at line 1 " + shown + ": " + shown + " is not a whole number");
}

// Any bytes at all: the model keeps to the machine's limits and never fails.
TEST(Sim, AnyStreamKeepsTheToolOnThePlate)
{
    const std::vector<std::string> words = {"x", "y", "z", "i", "o", "r", "t", "t1", "t6", "5", "-5",
                                            "300", "-2147483648", "...", "+++", "---", "0", "", "\xff"};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Fixed seeds and plain `%` on `mt19937`, whose output the standard lays down, make a
        // failing seed repeatable everywhere.
        std::mt19937 random(seed);
        MachineModel model;
        for (int burst = 0; burst < 50; ++burst) {
            std::string bytes;
            const int tokens = int(random() % 60);
            // About one draw in eight is a single raw byte without a comma, which runs into the
            // next token, or splits one if it happens to be a comma itself.
            for (int i = 0; i < tokens; ++i)
                bytes += random() % 8 == 0 ? std::string(1, char(random())) : words[random() % words.size()] + ",";
            model.receive(bytes);
            model.endOfBurst();
            ASSERT_FALSE(describe(model).empty());
            for (const Point &p : model.trace()) {
                ASSERT_GE(p.x, 0) << "seed " << seed;
                ASSERT_LE(p.x, 270) << "seed " << seed;
                ASSERT_GE(p.y, 0) << "seed " << seed;
                ASSERT_LE(p.y, 150) << "seed " << seed;
            }
            // The trace must never be empty, even after CLEAR, or `back` would be undefined; its
            // last point is where the tool stands.
            ASSERT_EQ(model.trace().back(), model.position()) << "seed " << seed;
        }
    }
}
