// The whole-number reading of every millimetre value, against a reading of
// its rules built on std::from_chars; and the quoting of a refused text.

#include "check.h"

#include "errors.h"
#include "quotedtext.h"
#include "wholenumber.h"

#include <charconv>
#include <cstdint>
#include <optional>

namespace {

bool isDigitOf(char c, int base)
{
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                   : 99;
    return d < base;
}

std::optional<std::int32_t> reference(std::string_view text)
{
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return std::nullopt;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    int base = 10;
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        base = 16, i += 2;
    else if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X"))
        base = 16, i += 1;
    else if (rest.starts_with("&"))
        base = 8, i += 1;
    else if (rest.starts_with("%"))
        base = 2, i += 1;
    const std::string_view digits = text.substr(i);
    if (digits.empty())
        return std::nullopt;
    for (char c : digits)
        if (!isDigitOf(c, base))
            return std::nullopt;
    // Leading zeros would not change the value but could overflow from_chars'
    // field width: drop them.
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string_view::npos)
        return 0;
    const std::string_view significant = digits.substr(first);
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(significant.data(),
                                              significant.data() + significant.size(), magnitude, base);
    if (error != std::errc() || end != significant.data() + significant.size())
        return std::nullopt; // beyond 64 bits
    if (magnitude > (negative ? 2147483648ULL : 2147483647ULL))
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const std::optional<std::int32_t> value = perciva::parseWholeNumber(text);
    FUZZ_CHECK(value == reference(text));
    if (value) {
        FUZZ_CHECK(perciva::strToInt(text) == *value);
        // Written back as plain decimal text, it reads as the same value.
        const std::string decimal = perciva::intToStr(*value);
        FUZZ_CHECK(perciva::parseWholeNumber(decimal) == value);
        FUZZ_CHECK(decimal.find_first_of(" +") == std::string::npos);
        return 0;
    }
    try {
        perciva::strToInt(text);
        FUZZ_CHECK(!"a refused text was read");
    } catch (const perciva::ConversionError &e) {
        FUZZ_CHECK(e.offendingText == text);
        FUZZ_CHECK(e.message == perciva::quotedText(text) + " is not a whole number");
    }
    // However long the text, its quote stays short: 80 characters of at most
    // four bytes, the quotes, the ellipsis and the length.
    const std::string quoted = perciva::quotedText(text);
    FUZZ_CHECK(quoted.size() <= 2 + 80 * 4 + 3 + 32);
    FUZZ_CHECK(quoted.front() == '"');
    if (quoted.back() == '"') {
        FUZZ_CHECK(quoted == "\"" + std::string(text) + "\"");
    } else {
        const std::size_t end = quoted.find("...\" (");
        FUZZ_CHECK(end != std::string::npos);
        FUZZ_CHECK(text.starts_with(std::string_view(quoted).substr(1, end - 1)));
        FUZZ_CHECK(quoted.ends_with(" characters)"));
    }
    return 0;
}
