// The full edition takes in a plate from the reduced (Windows) edition only
// when the file has the whole shape the reduced SAVE writes.

#include "jobrecords.h"
#include "reducedjob.h"
#include "reducedplate.h"
#include "textlines.h"
#include "workedexample.h"

#include <gtest/gtest.h>

using namespace perciva::jobfile;
using Lines = std::vector<std::string>;

namespace {

// The refused files further down are built against these numbers: a return of 11 must differ from
// the origin's X of 10, 21 from its Y of 20, and 6 from the plate Z of 5. Changing the plate means
// checking those rows again.
const ReducedPlate kPlate{"10", "20", "5"};
const ReducedHole kHole1{"30", "40", "50", "20", "3"};
const ReducedHole kHole2{"1", "2", "3", "4", "-7"};

// The reduced SAVE's file as lines, to change one of them.
Lines linesOf(const std::string &text)
{
    return splitLines(text);
}

std::string crlf(const Lines &lines)
{
    return joinLines(lines, "\r\n");
}

// Lines count from 1, so n of 12 changes lines[11]; n must lie between 1 and the number of lines,
// since nothing checks it. The list is taken by value, which leaves kOne and kTwo whole for the
// next row.
Lines with(Lines lines, std::size_t n, std::string text)
{
    lines[n - 1] = std::move(text);
    return lines;
}

} // namespace

struct PupilPlateCase {
    const char *name;
    ReducedPlate plate;
    std::vector<ReducedHole> holes;
};
// GoogleTest finds this through the type's own namespace and prints the name in place of the
// struct's raw bytes.
void PrintTo(const PupilPlateCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReducedPlateRead : public ::testing::TestWithParam<PupilPlateCase> {};

// What the reduced SAVE wrote comes back as the edits held it, with either
// line end and with or without the last one.
TEST_P(ReducedPlateRead, GivesBackThePlateThePupilLaidOut)
{
    const PupilPlateCase &c = GetParam();
    const std::string saved = reducedJobText(c.plate, c.holes);
    std::string lf = joinLines(linesOf(saved), "\n");
    // The saved text ends in a CR LF pair, so dropping two characters takes off just the last line
    // end.
    std::string unended = saved.substr(0, saved.size() - 2);
    for (const std::string &bytes : {saved, lf, unended}) {
        const std::optional<ReducedPlateFile> read = readReducedPlate(bytes);
        // This and the count check end the test at once: going on would read an empty optional or
        // index past the holes read back.
        ASSERT_TRUE(read) << bytes;
        ASSERT_EQ(read->holes.size(), c.holes.size());
        if (!c.holes.empty()) {
            EXPECT_EQ(read->originX, c.plate.originX);
            EXPECT_EQ(read->originY, c.plate.originY);
            EXPECT_EQ(read->plateZ, c.plate.plateZ);
        }
        for (std::size_t i = 0; i < c.holes.size(); ++i) {
            const ReducedHole &h = c.holes[i];
            const ReducedPlateHole &r = read->holes[i];
            EXPECT_EQ(r.x, h.x);
            EXPECT_EQ(r.y, h.y);
            // x and y must come back as the text typed, so "008" stays "008"; these three come
            // back as numbers and are turned to text again, so a case has to write them plainly:
            // "05" here would never match "5".
            EXPECT_EQ(std::to_string(r.x2), h.x2);
            EXPECT_EQ(std::to_string(r.y2), h.y2);
            EXPECT_EQ(std::to_string(r.z), h.z);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Plates, ReducedPlateRead,
    ::testing::Values(PupilPlateCase{"noHole", kPlate, {}}, PupilPlateCase{"oneHole", kPlate, {kHole1}},
                      PupilPlateCase{"twoHoles", kPlate, {kHole1, kHole2}},
                      PupilPlateCase{"negativeOrigin", {"-5", "-40", "0"}, {kHole1, kHole2}},
                      PupilPlateCase{"leadingZeros", {"007", "0", "-2"}, {{"008", "09", "10", "5", "1"}}}),
    [](const auto &info) { return std::string(info.param.name); });

struct NotAPupilPlateCase {
    const char *name;
    std::string bytes;
};
void PrintTo(const NotAPupilPlateCase &c, std::ostream *os)
{
    *os << c.name;
}

class NotAReducedPlate : public ::testing::TestWithParam<NotAPupilPlateCase> {};

TEST_P(NotAReducedPlate, IsLeftToTheJobReading)
{
    EXPECT_FALSE(readReducedPlate(GetParam().bytes));
}

const Lines kOne = linesOf(reducedJobText(kPlate, {kHole1}));
const Lines kTwo = linesOf(reducedJobText(kPlate, {kHole1, kHole2}));

INSTANTIATE_TEST_SUITE_P(
    Files, NotAReducedPlate,
    ::testing::Values(
        NotAPupilPlateCase{"empty", ""},
        NotAPupilPlateCase{"letter", "Dear class,\r\nbring your plates.\r\n"},
        NotAPupilPlateCase{"fullJob", joinLines(perciva::testing::workedExampleLines(), "\n")},
        NotAPupilPlateCase{"noEndMarker", crlf(with(kOne, 12, "0"))},
        NotAPupilPlateCase{"lineAfterTheEnd", crlf(kOne) + "t1\r\n"},
        NotAPupilPlateCase{"closingLineNotZero", crlf(with(kOne, 11, "1"))},
        NotAPupilPlateCase{"returnXNotTheOrigin", crlf(with(kOne, 9, "11"))},
        NotAPupilPlateCase{"returnYNotTheOrigin", crlf(with(kTwo, 22, "21"))},
        NotAPupilPlateCase{"computedLineNotPlain", crlf(with(kOne, 6, "08"))},
        NotAPupilPlateCase{"xNotANumber", crlf(with(kOne, 4, "abc"))},
        NotAPupilPlateCase{"noSeparator", crlf(with(kTwo, 12, "+++"))},
        NotAPupilPlateCase{"recordsOfTwoPlates", crlf(with(kTwo, 15, "6"))},
        NotAPupilPlateCase{"thirteenLines", crlf(with(Lines(kOne), 12, "0")) + "...\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });
