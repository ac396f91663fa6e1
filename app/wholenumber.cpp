/*
 * Turns text into a 32-bit whole number and back. parseWholeNumber reads the text in one pass,
 * sign first, then radix prefix, then digits, and reports a refusal as an empty optional. Both
 * strToInt overloads call it and turn that refusal into a ConversionError.
 */
#include "wholenumber.h"

#include "errors.h"

namespace perciva {

namespace {

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // 99 is above every base used here, so a character that is no digit fails the same d >= base
    // test as a digit too large for its base, such as 8 in octal.
    return 99;
}

} // namespace

std::optional<std::int32_t> parseWholeNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;

    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    int base = 10;
    if (i < text.size()) {
        const char c = text[i];
        if (c == '$' || c == 'x' || c == 'X') {
            base = 16;
            ++i;
        } else if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            base = 16;
            i += 2;
        } else if (c == '&') {
            base = 8;
            ++i;
        } else if (c == '%') {
            base = 2;
            ++i;
        }
    }

    if (i == text.size())
        return std::nullopt; // no digits at all

    // The magnitude may reach 2^31 for a negative value; stop as soon as it
    // cannot fit any more so that a long run of digits never overflows.
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i]);
        if (d >= base)
            return std::nullopt;
        // magnitude is at most 2^31 before this step, so even times 16 plus 15 it stays far inside
        // 64 bits.
        magnitude = magnitude * base + d;
        if (magnitude > limit)
            return std::nullopt;
    }
    // Only a negative value may reach 2^31: "-$80000000" gives -2147483648, while "$80000000" is
    // refused.
    if (!negative && magnitude == limit)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t strToInt(std::string_view text)
{
    if (auto value = parseWholeNumber(text))
        return *value;
    throw ConversionError(std::string(text));
}

std::int32_t strToInt(std::string_view text, const std::string &fieldName)
{
    if (auto value = parseWholeNumber(text))
        return *value;
    throw ConversionError(std::string(text), fieldName);
}

std::string intToStr(std::int64_t value)
{
    return std::to_string(value);
}

} // namespace perciva
