/*
 * Checks both directions of a job file: plate and hole texts turned into lines, and lines turned
 * back into edits. For saving, reducedRecord makes eleven lines of one hole, and reducedJobText
 * puts "---" between records and "..." after the last. For loading, reducedLoadAction maps a line
 * number to a field and a slot, and ReducedJobReader hands out one step at a time until the end
 * marker, the last line or a ConversionError. Sums must fit 32 bits when saved, whereas a depth
 * worked out on loading may exceed them.
 */
#include "errors.h"
#include "reducedjob.h"

#include <gtest/gtest.h>

using namespace perciva::jobfile;

TEST(ReducedJob, RecordAddsTheOriginToTheSize)
{
    const ReducedPlate plate{"10", "20", "5"};
    // The members are X, Y, X2, Y2 and Z in that order, so the 3 that goes with the plate's Z
    // stands last.
    const ReducedHole hole{"30", "40", "50", "20", "3"};
    // Three lines are sums: plate Z + Z = 5 + 3 = 8, origin X + X2 = 10 + 50 = 60 and origin Y +
    // Y2 = 20 + 20 = 40. X and Y go in as they are, then the origin comes once more and a 0 closes
    // the record.
    EXPECT_EQ(reducedRecord(plate, hole, "hole 1"),
              (std::vector<std::string>{"10", "20", "5", "30", "40", "8", "60", "40", "10", "20", "0"}));
}

TEST(ReducedJob, FileHasOneTwelveOrTwentyFourLines)
{
    const ReducedPlate plate{"10", "20", "5"};
    const ReducedHole hole{"30", "40", "50", "20", "3"};
    EXPECT_EQ(reducedJobText(plate, {}), "...\r\n");
    EXPECT_EQ(reducedJobText(plate, {hole}),
              "10\r\n20\r\n5\r\n30\r\n40\r\n8\r\n60\r\n40\r\n10\r\n20\r\n0\r\n...\r\n");
    // The second hole's Z is negative, so its sum falls below zero: 5 + -7 = -2. Its other sums
    // are 10 + 3 = 13 and 20 + 4 = 24.
    const std::string both = reducedJobText(plate, {hole, {"1", "2", "3", "4", "-7"}});
    EXPECT_EQ(both.substr(both.find("---")),
              "---\r\n10\r\n20\r\n5\r\n1\r\n2\r\n-2\r\n13\r\n24\r\n10\r\n20\r\n0\r\n...\r\n");
}

TEST(ReducedJob, TextsAreCopiedAndNumbersReadInOrder)
{
    // X and Y are not converted: any text goes through.
    EXPECT_EQ(reducedRecord({"0", "0", "0"}, {"abc", "-", "1", "1", "1"}, "hole 1")[3], "abc");
    // The first refused text is the one named: plate Z before Z before origin X ...
    const std::pair<ReducedPlate, ReducedHole> cases[] = {
        {{"0", "0", "z"}, {"0", "0", "0", "0", "q"}},
        {{"o", "0", "0"}, {"0", "0", "q", "0", "0"}},
        {{"0", "0", "0"}, {"0", "0", "q", "r", "s"}},
    };
    // Matched to the cases by index, so both arrays must keep the same order. The third case has
    // three bad texts, and Z is named although X2 and Y2 stand before it in the hole.
    const char *named[] = {"Plate Z (mm): \"z\" is not a whole number of millimetres",
                           "Origin X (mm): \"o\" is not a whole number of millimetres",
                           "Hole 1, Z (mm): \"s\" is not a whole number of millimetres"};
    for (int i = 0; i < 3; ++i) {
        try {
            reducedRecord(cases[i].first, cases[i].second, "hole 1");
            // ADD_FAILURE lets the loop go on to the remaining cases, where FAIL would leave the
            // test at the first one accepted.
            ADD_FAILURE() << "case " << i << " was accepted";
        } catch (const perciva::ConversionError &e) {
            EXPECT_STREQ(e.what(), named[i]);
        }
    }
}

TEST(ReducedJob, LoadActionsByLineNumber)
{
    struct Row {
        int line;
        ReducedField field;
        int slot;
    };
    const Row rows[] = {{1, ReducedField::OriginX, 0}, {2, ReducedField::OriginY, 0},
                        {3, ReducedField::PlateZ, 0},  {4, ReducedField::X, 0},
                        {5, ReducedField::Y, 0},       {6, ReducedField::Depth, 0},
                        {7, ReducedField::Width, 0},   {8, ReducedField::Height, 0},
                        {9, ReducedField::None, 0},    {12, ReducedField::None, 0},
                        {13, ReducedField::OriginX, 1}, {16, ReducedField::X, 1},
                        {18, ReducedField::Depth, 1},  {20, ReducedField::Height, 1},
                        {21, ReducedField::None, 0},   {0, ReducedField::None, 0}};
    for (const Row &row : rows) {
        const ReducedAction action = reducedLoadAction(row.line);
        EXPECT_EQ(action.field, row.field) << "line " << row.line;
        // Without a field the slot has no meaning, so the 0 in those rows is not compared.
        if (row.field != ReducedField::None) {
            EXPECT_EQ(action.slot, row.slot) << "line " << row.line;
        }
    }
    EXPECT_EQ(reducedLoadAction(6).plateZLine, 3);
    EXPECT_EQ(reducedLoadAction(18).plateZLine, 15);
}

TEST(ReducedJob, SumsBeyondThirtyTwoBitsAndMarkerTextsAreRefused)
{
    struct Row {
        ReducedPlate plate;
        ReducedHole hole;
        std::string refusal; // the start of the message
    };
    // Every number here fits 32 bits by itself; it is the sum that goes one past the edge, hence a
    // SaveError and not a ConversionError. The last two rows hold texts that would upset the
    // file's line structure.
    const Row rows[] = {
        {{"0", "0", "2147483647"}, {"0", "0", "0", "0", "1"},
         "Cannot save hole 1: plate Z + Z = 2147483647 + 1 = 2147483648 is beyond"},
        {{"2147483647", "0", "0"}, {"0", "0", "1", "0", "0"},
         "Cannot save hole 1: origin X + X2 = 2147483647 + 1 = 2147483648 is beyond"},
        {{"0", "-2147483648", "0"}, {"0", "0", "0", "-1", "0"},
         "Cannot save hole 1: origin Y + Y2 = -2147483648 + -1 = -2147483649 is beyond"},
        {{"0", "0", "0"}, {"...", "0", "0", "0", "0"},
         "Cannot save hole 1: X \"...\" would read back as a marker, not as X."},
        {{"0", "0", "0"}, {"0", "a\nb", "0", "0", "0"}, "Cannot save hole 1: Y \"a\nb\" holds a line end"},
    };
    for (const Row &row : rows) {
        try {
            reducedRecord(row.plate, row.hole, "hole 1");
            ADD_FAILURE() << row.refusal << ": accepted";
        } catch (const perciva::SaveError &e) {
            // Only the beginning is compared, as the message goes on after it.
            EXPECT_EQ(std::string(e.what()).substr(0, row.refusal.size()), row.refusal);
        }
    }
    // The circle separator means nothing to this edition's LOAD.
    EXPECT_EQ(reducedRecord({"0", "0", "0"}, {"+++", "0", "0", "0", "0"}, "hole 1")[3], "+++");
    // At the edges, and the second slot named as such.
    EXPECT_EQ(reducedJobText({"-2147483648", "2147483647", "2147483647"},
                             {{"x", "y", "2147483647", "-2147483648", "-2147483648"}}),
              "-2147483648\r\n2147483647\r\n2147483647\r\nx\r\ny\r\n-1\r\n-1\r\n-1\r\n"
              "-2147483648\r\n2147483647\r\n0\r\n...\r\n");
    // The first hole passes with -1 + 0 = -1, the second fails with -1 + -2147483648 =
    // -2147483649, so the message has to name hole 2.
    try {
        reducedJobText({"0", "0", "-1"}, {{"0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "-2147483648"}});
        ADD_FAILURE() << "accepted";
    } catch (const perciva::SaveError &e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot save hole 2: plate Z + Z", 0), 0u) << e.what();
    }
}

namespace {

// Every step of a reading, as "field slot text/value", and how it ended.
std::vector<std::string> readReduced(std::vector<std::string> lines, std::string *ending)
{
    // Indexed by the numeric value of ReducedField, so the names must stay in the order of that
    // enum.
    static const char *const names[] = {"none", "xorigin", "yorigin", "zedit", "x", "y", "depth",
                                        "width", "height"};
    ReducedJobReader reader(std::move(lines));
    // Declared outside the try block so that the steps made before a refused line are still
    // returned.
    std::vector<std::string> steps;
    try {
        while (const std::optional<ReducedLoadStep> step = reader.next()) {
            // Width and height arrive as numbers in value; the other fields, depth included,
            // arrive in text.
            const bool number = step->field == ReducedField::Width || step->field == ReducedField::Height;
            steps.push_back(std::string(names[int(step->field)]) + " " + std::to_string(step->slot) + " "
                            + (number ? std::to_string(step->value) : step->text));
        }
        *ending = reader.endMarkerMet() ? "end marker" : "end of file";
    } catch (const perciva::ConversionError &e) {
        *ending = e.what();
    }
    return steps;
}

} // namespace

TEST(ReducedJobReader, StepsOfBothRecordsUpToTheEndMarker)
{
    std::string ending;
    const std::vector<std::string> example{"10", "20", "5", "30", "40", "8", "60", "40", "10", "20",
                                           "0", "---", "1", "2", "3", "4", "5", "9", "14", "26",
                                           "0", "...", "99"};
    EXPECT_EQ(readReduced(example, &ending),
              (std::vector<std::string>{"xorigin 0 10", "yorigin 0 20", "zedit 0 5", "x 0 30",
                                        "y 0 40", "depth 0 3", "width 0 60", "height 0 40",
                                        "xorigin 1 1", "yorigin 1 2", "zedit 1 3", "x 1 4",
                                        "y 1 5", "depth 1 6", "width 1 14", "height 1 26"}));
    EXPECT_EQ(ending, "end marker");
}

TEST(ReducedJobReader, EndMarkerFirstRefusedLineAndEndOfFile)
{
    // Each call overwrites this, so every check of it belongs directly after its own reading.
    std::string ending;
    // The file of a job with no open slot loads as nothing.
    EXPECT_TRUE(readReduced({"..."}, &ending).empty());
    EXPECT_EQ(ending, "end marker");
    // A marker on line 4 ends the load before it is applied.
    EXPECT_EQ(readReduced({"1", "2", "3", "..."}, &ending).size(), 3u);
    EXPECT_EQ(ending, "end marker");
    // Depth against a plate Z that is no number: the plate Z is named.
    EXPECT_EQ(readReduced({"1", "2", "z", "4", "5", "9"}, &ending).size(), 5u);
    EXPECT_EQ(ending, "\"z\" is not a whole number");
    EXPECT_EQ(readReduced({"1", "2", "3", "4", "5", "9", "2147483648"}, &ending).size(), 6u);
    EXPECT_EQ(ending, "\"2147483648\" is not a whole number");
    EXPECT_EQ(readReduced({"1", "2"}, &ending).size(), 2u);
    EXPECT_EQ(ending, "end of file");
    EXPECT_TRUE(readReduced({}, &ending).empty());
    EXPECT_EQ(ending, "end of file");
    // Depths are exact beyond 32 bits: the edit is then refused when read.
    EXPECT_EQ(readReduced({"1", "2", "-2147483648", "4", "5", "2147483647"}, &ending).back(),
              "depth 0 4294967295");
}
