#include "errors.h"
#include "quotedtext.h"
#include "wholenumber.h"

#include <gtest/gtest.h>

using perciva::quotedText;

TEST(QuotedText, ShortTextsWhole)
{
    EXPECT_EQ(quotedText(""), "\"\"");
    EXPECT_EQ(quotedText("12a"), "\"12a\"");
    const std::string eighty(80, 'x');
    EXPECT_EQ(quotedText(eighty), "\"" + eighty + "\"");
    // 80 characters of two bytes each are still short.
    std::string accents;
    for (int i = 0; i < 80; ++i)
        accents += "\xc3\xa9";
    EXPECT_EQ(quotedText(accents), "\"" + accents + "\"");
}

TEST(QuotedText, LongTextsAsBeginningEllipsisAndLength)
{
    EXPECT_EQ(quotedText(std::string(81, '7')), "\"" + std::string(80, '7') + "...\" (81 characters)");
    EXPECT_EQ(quotedText(std::string(32000, '7')),
              "\"" + std::string(80, '7') + "...\" (32000 characters)");
    // The beginning ends between characters, never inside one.
    std::string text = std::string(79, 'a') + "\xe2\x82\xac" + "\xe2\x82\xac";
    EXPECT_EQ(quotedText(text), "\"" + std::string(79, 'a') + "\xe2\x82\xac...\" (81 characters)");
    // A byte that starts no character counts as one; so does a cut one at the end.
    text = std::string(80, '\xff') + "\xe2\x82";
    EXPECT_EQ(quotedText(text), "\"" + std::string(80, '\xff') + "...\" (82 characters)");
}

TEST(QuotedText, ConversionErrorQuotesALongLineShortened)
{
    const std::string line(32000, '5'); // a file with CR-only line ends reads as one line
    try {
        perciva::strToInt(line);
        FAIL() << "accepted";
    } catch (const perciva::ConversionError &e) {
        EXPECT_EQ(std::string(e.what()),
                  "\"" + std::string(80, '5') + "...\" (32000 characters) is not a whole number");
        EXPECT_EQ(e.offendingText, line);
    }
}
