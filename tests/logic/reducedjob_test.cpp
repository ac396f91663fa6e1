#include "errors.h"
#include "reducedjob.h"

#include <gtest/gtest.h>

using namespace perciva::jobfile;

TEST(ReducedJob, RecordAddsTheOriginToTheSize)
{
    const ReducedPlate plate{"10", "20", "5"};
    const ReducedHole hole{"30", "40", "50", "20", "3"};
    EXPECT_EQ(reducedRecord(plate, hole),
              (std::vector<std::string>{"10", "20", "5", "30", "40", "8", "60", "40", "10", "20", "0"}));
}

TEST(ReducedJob, FileHasOneTwelveOrTwentyFourLines)
{
    const ReducedPlate plate{"10", "20", "5"};
    const ReducedHole hole{"30", "40", "50", "20", "3"};
    EXPECT_EQ(reducedJobText(plate, {}), "...\r\n");
    EXPECT_EQ(reducedJobText(plate, {hole}),
              "10\r\n20\r\n5\r\n30\r\n40\r\n8\r\n60\r\n40\r\n10\r\n20\r\n0\r\n...\r\n");
    const std::string both = reducedJobText(plate, {hole, {"1", "2", "3", "4", "-7"}});
    EXPECT_EQ(both.substr(both.find("---")),
              "---\r\n10\r\n20\r\n5\r\n1\r\n2\r\n-2\r\n13\r\n24\r\n10\r\n20\r\n0\r\n...\r\n");
}

TEST(ReducedJob, TextsAreCopiedAndNumbersReadInOrder)
{
    // X and Y are not converted: any text goes through.
    EXPECT_EQ(reducedRecord({"0", "0", "0"}, {"abc", "-", "1", "1", "1"})[3], "abc");
    // The first refused text is the one named: plate Z before Z before origin X ...
    const std::pair<ReducedPlate, ReducedHole> cases[] = {
        {{"0", "0", "z"}, {"0", "0", "0", "0", "q"}},
        {{"o", "0", "0"}, {"0", "0", "q", "0", "0"}},
        {{"0", "0", "0"}, {"0", "0", "q", "r", "s"}},
    };
    const char *named[] = {"\"z\" is an invalid integer", "\"o\" is an invalid integer",
                           "\"s\" is an invalid integer"};
    for (int i = 0; i < 3; ++i) {
        try {
            reducedRecord(cases[i].first, cases[i].second);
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
        if (row.field != ReducedField::None)
            EXPECT_EQ(action.slot, row.slot) << "line " << row.line;
    }
    EXPECT_EQ(reducedLoadAction(6).plateZLine, 3);
    EXPECT_EQ(reducedLoadAction(18).plateZLine, 15);
}
