// The words of the messages made away from Qt: the pattern filled as
// QString::arg fills it, looked up in the window's translation once there is
// one, and as written before.

#include "errors.h"
#include "words.h"

#include <gtest/gtest.h>

using namespace perciva;

namespace {

// A translation of two patterns, as the window's would give them.
std::string french(const char *, const char *pattern)
{
    const std::string p = pattern;
    if (p == "%1 is empty")
        return "%1 est vide";
    if (p == "%1, %2 (mm)")
        return "%2 (mm) de %1"; // the order of the values changes
    return p;
}

struct WordsTest : ::testing::Test {
    ~WordsTest() override { setWordsLookup(nullptr); }
};

} // namespace

TEST_F(WordsTest, FillsEachValueWhereItsNumberStands)
{
    EXPECT_EQ(words("c", "%1, %2 (mm)").arg("Hole 1").arg("X").str(), "Hole 1, X (mm)");
    EXPECT_EQ(words("c", "%2 of %1, %2 again").arg("a").arg(std::string_view("b")).str(), "b of a, b again");
    EXPECT_EQ(words("c", "%1 lines").arg(42).str(), "42 lines");
}

TEST_F(WordsTest, ValuesAreNotFilledAgain)
{
    // A file name with "%2" in it stays as it is.
    EXPECT_EQ(words("c", "%1 and %2").arg("50%2off").arg("x").str(), "50%2off and x");
    // A % that is no placeholder, and one with no value, stay too.
    EXPECT_EQ(words("c", "100% of %1, %3").arg("it").str(), "100% of it, %3");
}

TEST_F(WordsTest, TheWindowsTranslationIsUsedOnceInstalled)
{
    EXPECT_EQ(ConversionError("", "Hole 1, X (mm)").status, "Hole 1, X (mm) is empty");
    setWordsLookup(french);
    EXPECT_EQ(words("c", "%1, %2 (mm)").arg("Trou 1").arg("X").str(), "X (mm) de Trou 1");
    EXPECT_EQ(ConversionError("", "Trou 1, X (mm)").status, "Trou 1, X (mm) est vide");
    setWordsLookup(nullptr);
    EXPECT_EQ(ConversionError("", "Hole 1, X (mm)").status, "Hole 1, X (mm) is empty");
}
