/*
 * Checks that splitLines cuts bytes into lines at LF, taking a CR directly before it along.
 */
#include "textlines.h"

#include <gtest/gtest.h>

using perciva::jobfile::splitLines;
using Lines = std::vector<std::string>;

struct LinesCase {
    std::string bytes;
    Lines lines;
};

class TextLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(TextLines, Split)
{
    EXPECT_EQ(splitLines(GetParam().bytes), GetParam().lines);
}

// A final LF ends its line without opening another, so "a\n" is one line and "a\n\n" two. A CR
// elsewhere stays. The last case gives its lengths because a zero byte would end a C string early.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextLines,
    ::testing::Values(LinesCase{"", {}}, LinesCase{"a", {"a"}}, LinesCase{"a\n", {"a"}},
                      LinesCase{"a\nb", {"a", "b"}}, LinesCase{"a\r\nb\r\n", {"a", "b"}},
                      LinesCase{"\n", {""}}, LinesCase{"a\n\nb\n", {"a", "", "b"}},
                      LinesCase{"a\n\n", {"a", ""}}, LinesCase{"\r\n\r\n", {"", ""}},
                      LinesCase{"a\rb\n", {"a\rb"}}, LinesCase{"a\r", {"a\r"}},
                      LinesCase{std::string("\xff\x00z\n", 4), {std::string("\xff\x00z", 3)}}));
