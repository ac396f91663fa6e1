// Decoding the machine's replies: read by read gives the text of the whole
// stream decoded at once, wherever the reads are cut.

#include "replydecoder.h"

#include <gtest/gtest.h>

#include <random>

using perciva::machine::ReplyDecoder;

namespace {

// The cuts are offsets into the whole stream, in ascending order and from 0 to its size; sliced()
// needs that. One decoder takes all the pieces, so what it holds back from one read must show up
// in the next. "ok\r\n" with cuts {3} is read as "ok\r" and then "\n".
QString decodeInPieces(const QByteArray &bytes, const std::vector<qsizetype> &cuts)
{
    ReplyDecoder decoder;
    QString text;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        text += decoder.decode(QByteArrayView(bytes).sliced(from, cut - from));
        from = cut;
    }
    // The rest after the last cut, an empty read when that cut is at the end. Nothing flushes the
    // decoder afterwards, here or in decodeWhole, so a character left unfinished at the end of a
    // stream is treated alike in both.
    return text + decoder.decode(QByteArrayView(bytes).sliced(from));
}

QString decodeWhole(const QByteArray &bytes)
{
    return ReplyDecoder().decode(bytes);
}

} // namespace

struct DecodeCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *name;
    // Filled from a string literal, which ends at its first zero byte: a stream holding one needs
    // an explicit size.
    QByteArray bytes;
    QString text;
};

class Decode : public ::testing::TestWithParam<DecodeCase> {};

// The whole stream, then every way of cutting it in two and in three.
TEST_P(Decode, SameTextWhereverTheReadsAreCut)
{
    const DecodeCase &c = GetParam();
    EXPECT_EQ(decodeWhole(c.bytes), c.text);
    const qsizetype n = c.bytes.size();
    for (qsizetype i = 0; i <= n; ++i) {
        EXPECT_EQ(decodeInPieces(c.bytes, {i}), c.text) << "cut at " << i;
        // Starting j at i includes the pairs with an empty read in the middle. A stream of 4 bytes
        // gets 5 single cuts and 15 pairs.
        for (qsizetype j = i; j <= n; ++j)
            EXPECT_EQ(decodeInPieces(c.bytes, {i, j}), c.text) << "cut at " << i << ", " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Decode,
    ::testing::Values(
        DecodeCase{"ascii", "ok", u"ok"_qs},
        DecodeCase{"crlf", "ok\r\nnext\r\n", u"ok\nnext\n"_qs},
        DecodeCase{"lone_cr_and_lf", "a\rb\nc", u"a\nb\nc"_qs},
        DecodeCase{"cr_cr_lf", "a\r\r\nb", u"a\n\nb"_qs},
        DecodeCase{"lf_cr", "a\n\rb", u"a\n\nb"_qs},
        DecodeCase{"accented", "a\xc3\xa9z", u"a\u00e9z"_qs},
        DecodeCase{"three_bytes", "\xe2\x82\xac!", u"\u20ac!"_qs},
        DecodeCase{"four_bytes", "\xf0\x9f\x98\x80\r\n", QString::fromUtf8("\xf0\x9f\x98\x80\n")},
        DecodeCase{"not_utf8", "\xff", u"\ufffd"_qs},
        DecodeCase{"cut_character_before_cr", "a\xc3\r\n", u"a\ufffd\n"_qs},
        DecodeCase{"cr_then_character", "\r\xc3\xa9\n", u"\n\u00e9\n"_qs},
        // A broken-off character keeps the byte that broke it off.
        DecodeCase{"broken_off_before_ascii", "\xe2\x82ok", u"\ufffdok"_qs},
        DecodeCase{"broken_off_before_character", "\xf0\x9f\xc3\xa9", u"\ufffd\u00e9"_qs},
        DecodeCase{"surrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"_qs},
        DecodeCase{"overlong", "\xc0\xaf\xe0\x80\xaf", u"\ufffd\ufffd\ufffd\ufffd\ufffd"_qs},
        DecodeCase{"past_the_last_character", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"_qs}),
    [](const auto &info) { return std::string(info.param.name); });

// Random streams of line ends, ASCII, UTF-8 and bad bytes, cut at random.
TEST(Decode, RandomStreamsCutAtRandom)
{
    // The seed is fixed and the raw numbers are reduced with %, so the same streams and cuts come
    // up on every run and a failure can be repeated.
    std::mt19937 random(20261215);
    // Neighbours may join into something new: "\xc3" followed by "\x80" is one valid character,
    // and "\r" followed by "\n" one line end.
    const std::vector<QByteArray> atoms{"\r", "\n", "\r\n", "ok", "\xc3\xa9", "\xe2\x82\xac",
                                        "\xf0\x9f\x98\x80", "\xff", "\xc3", "\x80", "\xe2\x82",
                                        "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc0\xaf", ","};
    for (int round = 0; round < 2000; ++round) {
        QByteArray bytes;
        const int atomCount = int(random() % 24);
        for (int i = 0; i < atomCount; ++i)
            bytes += atoms[random() % atoms.size()];
        std::vector<qsizetype> cuts;
        for (qsizetype at = 0; at < bytes.size();) {
            // Reads are 1 to 4 bytes long. A cut at the very end is dropped, so no read is empty
            // unless the whole stream is.
            at += 1 + qsizetype(random() % 4);
            if (at < bytes.size())
                cuts.push_back(at);
        }
        // No expected text is written out here: the whole decode is the yardstick, and the table
        // above is what pins that down.
        ASSERT_EQ(decodeInPieces(bytes, cuts), decodeWhole(bytes)) << bytes.toHex(' ').constData();
    }
}

TEST(Decode, NothingComesOutOfNothing)
{
    ReplyDecoder decoder;
    EXPECT_EQ(decoder.decode(""), QString());
    EXPECT_EQ(decoder.decode("\xe2"), QString()); // a character begun
    // Still the same character: E2 and 82 are both held back, and only AC in the next read
    // completes the euro sign.
    EXPECT_EQ(decoder.decode("\x82"), QString());
    EXPECT_EQ(decoder.decode("\xac"), u"\u20ac"_qs);
}
