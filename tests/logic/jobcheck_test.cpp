// Whether a file is a job SAVE could have written, as EXECUTE asks before
// sending one that is not.

#include "fulljob.h"
#include "jobcheck.h"
#include "jobrecords.h"
#include "workedexample.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

using namespace perciva::jobfile;
using Lines = std::vector<std::string>;

namespace {

std::string lf(const Lines &lines)
{
    return joinLines(lines, "\n");
}

const Lines kWorkedExample = perciva::testing::workedExampleLines();

} // namespace

TEST(JobCheck, EveryJobSaveWritesIsAJob)
{
    const PlateValues plate{"-3", "$1F", "5", 270, 150};
    const SlotValues hole{"007", "-40", "50", "20", "3"};
    // Texts copied from edits may hold anything LOAD reads back.
    const SlotValues circle{"0x10", "60", "40", "-40", "+2"};
    using Slot = std::optional<SlotValues>;
    // The slots are taken by value, so moving them into the job leaves hole and circle intact for
    // the next call. An empty {} is a slot that is not filled.
    const auto with = [&](Slot hole1, Slot hole2, Slot circleSlot) {
        return FullJob{plate, std::move(hole1), std::move(hole2), std::move(circleSlot)};
    };
    for (const FullJob &job : {with({}, {}, {}), with(hole, {}, {}), with({}, hole, {}),
                               with(hole, hole, circle), with({}, {}, circle)}) {
        const JobCheck check = checkJob(lf(fullJobLines(job)));
        EXPECT_TRUE(check.isJob) << check.why;
        // Only the circle changes the length: jobs with no hole, one hole or two all have 42
        // lines, and a circle adds two.
        EXPECT_EQ(check.lineCount, job.circle ? 44u : 42u);
    }
    EXPECT_TRUE(checkJob(lf(kWorkedExample)).isJob);
    // With CR LF line ends, as LOAD and EXECUTE read them.
    EXPECT_TRUE(checkJob(joinLines(kWorkedExample, "\r\n")).isJob);
    // Without a line end after the end marker.
    std::string unended = lf(kWorkedExample);
    unended.pop_back();
    EXPECT_TRUE(checkJob(unended).isJob);
}

// Lines count from 1, so a firstOddLine of 0 means no single line is to blame, as when the file is
// empty or ends too early.
struct OddCase {
    const char *name;
    std::string bytes;
    std::size_t lineCount;
    std::size_t firstOddLine;
    std::string why;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of OddCase.
// It keeps failure output to the name, where one case holds two million bytes.
void PrintTo(const OddCase &c, std::ostream *os)
{
    *os << c.name;
}

class NotAJob : public ::testing::TestWithParam<OddCase> {};

TEST_P(NotAJob, NamesTheFirstLineThatIsNotAJobs)
{
    const JobCheck check = checkJob(GetParam().bytes);
    EXPECT_FALSE(check.isJob);
    EXPECT_EQ(check.lineCount, GetParam().lineCount);
    EXPECT_EQ(check.firstOddLine, GetParam().firstOddLine);
    EXPECT_EQ(check.why, GetParam().why);
}

// n counts from 1, as the messages do: with(lines, 4, "abc") replaces lines[3]. It must lie
// between 1 and the number of lines, since nothing checks it. The lines are copied, so the shared
// example stays unchanged.
Lines with(Lines lines, std::size_t n, std::string text)
{
    lines[n - 1] = std::move(text);
    return lines;
}

// The names become part of the test names, so they must be unique and made of letters and digits
// only.
INSTANTIATE_TEST_SUITE_P(
    Cases, NotAJob,
    ::testing::Values(
        OddCase{"textFile", "Dear class,\nbring your plates.\n", 2, 0,
                "it ends at line 2, where a job has 42 lines"},
        OddCase{"empty", "", 0, 0, "it has no lines"},
        OddCase{"twoMillionLines", std::string(2000000, '\n'), 2000000, 4,
                "line 4 reads \"\" where a job has a whole number"},
        OddCase{"farEdgeNotANumber", lf(with(kWorkedExample, 4, "abc")), 44, 4,
                "line 4 reads \"abc\" where a job has a whole number"},
        OddCase{"depthNotPlain", lf(with(kWorkedExample, 8, "08")), 44, 8,
                "line 8 reads \"08\" where a job has a whole number"},
        OddCase{"returnCornerNotX", lf(with(kWorkedExample, 11, "31")), 44, 11,
                "line 11 reads \"31\" where a job has \"30\", the number of line 6"},
        OddCase{"closingLine", lf(with(kWorkedExample, 13, "1")), 44, 13,
                "line 13 reads \"1\" where a job has \"0\""},
        OddCase{"separator", lf(with(kWorkedExample, 14, "+++")), 44, 14,
                "line 14 reads \"+++\" where a job has \"---\""},
        OddCase{"circleRepeatsX", lf(with(kWorkedExample, 37, "101")), 44, 37,
                "line 37 reads \"101\" where a job has line 34 again"},
        OddCase{"endMarker", lf(with(kWorkedExample, 44, "..")), 44, 44,
                "line 44 reads \"..\" where a job has \"...\""},
        OddCase{"lineAfterTheEnd", lf(kWorkedExample) + "t1\n", 45, 45,
                "line 45 follows the end marker \"...\" of line 44"},
        OddCase{"cutShort", lf(Lines(kWorkedExample.begin(), kWorkedExample.begin() + 30)), 30, 0,
                "it ends at line 30, where a job has 44 lines"}),
    [](const auto &info) { return std::string(info.param.name); });

// What a message puts in plain words: the kind of fault, the odd line's text
// and what a job has there.
TEST(JobCheck, SaysWhatKindOfLineIsWrong)
{
    // oddText carries its quotation marks and wantedText does not. wantedText is filled only for a
    // fixed mark; a Changed line leaves it empty, and a wrong length leaves both empty.
    struct Case {
        std::string bytes;
        JobFault fault;
        std::string oddText, wantedText;
    } cases[] = {
        {"", JobFault::Empty, "", ""},
        {"Dear class,\nbring your plates.\n", JobFault::TooShort, "", ""},
        {lf(kWorkedExample) + "t1\n", JobFault::TooLong, "", ""},
        {lf(with(kWorkedExample, 4, "abc")), JobFault::NotANumber, "\"abc\"", ""},
        {lf(with(kWorkedExample, 14, "+++")), JobFault::NotTheMark, "\"+++\"", "---"},
        {lf(with(kWorkedExample, 11, "31")), JobFault::Changed, "\"31\"", ""},
        {lf(with(kWorkedExample, 37, "101")), JobFault::Changed, "\"101\"", ""},
    };
    for (const Case &c : cases) {
        const JobCheck check = checkJob(c.bytes);
        EXPECT_EQ(check.fault, c.fault) << c.bytes;
        EXPECT_EQ(check.oddText, c.oddText) << c.bytes;
        EXPECT_EQ(check.wantedText, c.wantedText) << c.bytes;
    }
    EXPECT_EQ(checkJob(lf(kWorkedExample)).fault, JobFault::None);
}
