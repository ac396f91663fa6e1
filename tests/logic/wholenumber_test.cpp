/*
 * Fixes which texts count as 32-bit whole numbers and how a refusal is worded. parseWholeNumber
 * answers a refused text with nullopt, while strToInt throws a ConversionError that carries the
 * text and, if one was given, the name of the edit. intToStr goes the other way, from number to
 * decimal text.
 */
#include "errors.h"
#include "wholenumber.h"

#include <gtest/gtest.h>

#include <optional>

using perciva::parseWholeNumber;

struct Case {
    const char *text;
    // Empty means that the text must be refused; 0 could not say so, being a valid result.
    std::optional<std::int32_t> value;
};

class WholeNumber : public ::testing::TestWithParam<Case> {};

TEST_P(WholeNumber, Reads)
{
    EXPECT_EQ(parseWholeNumber(GetParam().text), GetParam().value) << "text: [" << GetParam().text << "]";
}

// Blanks may lead but not follow, then comes at most one sign, then a base prefix: "&17" is 1 * 8
// + 7 = 15. The range is judged with the sign, so "-$80000000" is the lowest value and "$80000000"
// is one too many.
INSTANTIATE_TEST_SUITE_P(
    Grammar, WholeNumber,
    ::testing::Values(
        Case{"0", 0}, Case{" 0", 0}, Case{"\t 42", 42}, Case{"007", 7}, Case{"+5", 5}, Case{"-5", -5},
        Case{"$1F", 31}, Case{"0x1f", 31}, Case{"0X1F", 31}, Case{"x10", 16}, Case{"X10", 16},
        Case{"&17", 15}, Case{"%101", 5}, Case{"-$10", -16}, Case{"  -0x10", -16},
        Case{"2147483647", 2147483647}, Case{"-2147483648", INT32_MIN},
        Case{"$7FFFFFFF", 2147483647}, Case{"-$80000000", INT32_MIN},
        Case{"00000000000000000000000012", 12},
        // Refused.
        Case{"", std::nullopt}, Case{" ", std::nullopt}, Case{"-", std::nullopt},
        Case{"+", std::nullopt}, Case{"$", std::nullopt}, Case{"0x", std::nullopt},
        Case{"0 ", std::nullopt}, Case{"1 2", std::nullopt}, Case{"12a", std::nullopt},
        Case{"--5", std::nullopt}, Case{"+-5", std::nullopt}, Case{"1.5", std::nullopt},
        Case{"2147483648", std::nullopt}, Case{"-2147483649", std::nullopt},
        Case{"$80000000", std::nullopt}, Case{"99999999999999999999999", std::nullopt},
        Case{"&8", std::nullopt}, Case{"%2", std::nullopt}, Case{"$G", std::nullopt},
        Case{"\n5", std::nullopt}, Case{"5\r", std::nullopt}, Case{"\xc3\xa9", std::nullopt},
        Case{"0b101", std::nullopt}, Case{"- 5", std::nullopt}));

// Read from an edit, the error names the edit and what it wants, in words a
// pupil knows.
TEST(WholeNumber, ConversionErrorOfAnEditNamesTheEdit)
{
    // An empty edit has its own wording, as there is no text to quote.
    const std::pair<const char *, const char *> cases[] = {
        {"5a", "Hole 1, X2 (mm): \"5a\" is not a whole number of millimetres"},
        {"", "Hole 1, X2 (mm) is empty: a whole number of millimetres is wanted"},
        {"2147483648", "Hole 1, X2 (mm): \"2147483648\" is not a whole number of millimetres"}};
    for (const auto &[text, message] : cases) {
        try {
            perciva::strToInt(text, "Hole 1, X2 (mm)");
            ADD_FAILURE() << text << " accepted";
        } catch (const perciva::ConversionError &e) {
            EXPECT_EQ(e.message, message);
            EXPECT_EQ(e.field, "Hole 1, X2 (mm)");
            EXPECT_EQ(e.offendingText, text);
        }
    }
    EXPECT_EQ(perciva::strToInt(" 7", "Hole 1, X2 (mm)"), 7);
}

TEST(WholeNumber, ConversionErrorNamesTheText)
{
    try {
        perciva::strToInt("12a");
        FAIL() << "no error";
    } catch (const perciva::ConversionError &e) {
        // With no edit named, the message has neither the name in front nor the millimetres.
        EXPECT_STREQ(e.what(), "\"12a\" is not a whole number");
        EXPECT_EQ(e.offendingText, "12a");
    }
}

TEST(WholeNumber, DecimalTextHasNoLeadingZerosOrBlanks)
{
    EXPECT_EQ(perciva::intToStr(0), "0");
    EXPECT_EQ(perciva::intToStr(-7), "-7");
    // One below the 32-bit range, yet written in full: the argument is wider than the numbers
    // strToInt returns.
    EXPECT_EQ(perciva::intToStr(-2147483649LL), "-2147483649");
}
