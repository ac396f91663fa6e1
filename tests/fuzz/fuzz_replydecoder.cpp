// The receive path's decoding of the machine's replies: the bytes cut into
// reads at any points give the text of the whole stream decoded at once,
// and that text is the stream read as UTF-8 (one U+FFFD for each longest
// broken-off start of a character, a stray byte's own U+FFFD) with CR LF, a
// lone CR and a lone LF each ending one line.
//
// Input: a byte k, then k bytes giving the sizes of the first reads, then
// the stream; what is left after those reads is the last read.

#include "check.h"

#include "replydecoder.h"

#include <cstdint>

namespace {

std::u32string reference(std::string_view bytes)
{
    std::u32string chars;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            chars += char32_t(b);
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF; // of the second byte
        if (b >= 0xC2 && b <= 0xDF)
            length = 2;
        else if (b >= 0xE0 && b <= 0xEF)
            length = 3, low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
        else if (b >= 0xF0 && b <= 0xF4)
            length = 4, low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
        if (length == 0) {
            chars += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t c = b & (0xFF >> (length + 1));
        std::size_t j = i + 1;
        bool broken = false;
        for (int k = 1; k < length; ++k, ++j) {
            if (j == bytes.size())
                return chars; // the stream ends inside a character: it waits
            const auto next = static_cast<unsigned char>(bytes[j]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
                broken = true;
                break;
            }
            c = (c << 6) | (next & 0x3F);
        }
        chars += broken ? U'\uFFFD' : c;
        i = j;
    }
    return chars;
}

QString lines(const std::u32string &chars)
{
    QString text;
    bool afterCR = false;
    for (char32_t c : chars) {
        if (c == U'\n' && afterCR) {
            afterCR = false;
            continue;
        }
        afterCR = c == U'\r';
        text += QString::fromUcs4(afterCR ? U"\n" : &c, 1);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t cuts = std::min<std::size_t>(data[0], size - 1);
    const std::string_view stream(reinterpret_cast<const char *>(data) + 1 + cuts, size - 1 - cuts);

    const QString whole = perciva::machine::ReplyDecoder().decode(QByteArrayView(stream.data(), stream.size()));
    FUZZ_CHECK(whole == lines(reference(stream)));
    FUZZ_CHECK(!whole.contains(QLatin1Char('\r')));

    perciva::machine::ReplyDecoder decoder;
    QString pieces;
    std::size_t from = 0;
    for (std::size_t k = 0; k < cuts; ++k) {
        const std::size_t length = std::min<std::size_t>(data[1 + k], stream.size() - from);
        pieces += decoder.decode(QByteArrayView(stream.data() + from, qsizetype(length)));
        from += length;
    }
    pieces += decoder.decode(QByteArrayView(stream.data() + from, qsizetype(stream.size() - from)));
    FUZZ_CHECK(pieces == whole);
    return 0;
}
