#include "memoline.h"

#include <gtest/gtest.h>

using perciva::jobfile::kMemoShownCharacters;
using perciva::jobfile::memoLine;

namespace {

std::string repeat(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST(MemoLine, ShortTextIsShownWhole)
{
    EXPECT_EQ(memoLine(""), "");
    EXPECT_EQ(memoLine("0072701503001931060"), "0072701503001931060");
    const std::string longest(kMemoShownCharacters, 'x');
    EXPECT_EQ(memoLine(longest), longest);
}

TEST(MemoLine, LongTextShowsItsBeginningAndWhatIsLeftOut)
{
    const std::string beginning(kMemoShownCharacters, 'x');
    EXPECT_EQ(memoLine(beginning + "y"), beginning + "\u2026 (1 character left out)");
    EXPECT_EQ(memoLine(beginning + std::string(3999986, 'y')),
              beginning + "\u2026 (3999986 characters left out)");
}

// Characters, not bytes: "é" is two bytes, and the cut never splits one.
TEST(MemoLine, CountsAndCutsWholeCharacters)
{
    const std::string accents = repeat("\u00e9", kMemoShownCharacters);
    EXPECT_EQ(memoLine(accents), accents);
    std::string cut = "a";
    cut += repeat("\u00e9", kMemoShownCharacters - 1);
    EXPECT_EQ(memoLine("a" + accents), cut + "\u2026 (1 character left out)");
    // Bytes that are no UTF-8 count one each.
    EXPECT_EQ(memoLine(std::string(kMemoShownCharacters + 2, '\xff')),
              std::string(kMemoShownCharacters, '\xff') + "\u2026 (2 characters left out)");
}

// A stray continuation byte shows as a character of its own (a replacement
// character), so it counts as one, as in an error box's quote.
TEST(MemoLine, StrayContinuationBytesCountAsTheyShow)
{
    const std::string text = std::string(kMemoShownCharacters, 'x') + "\x80\x80";
    EXPECT_EQ(memoLine(text),
              std::string(kMemoShownCharacters, 'x') + "\u2026 (2 characters left out)");
}
