/*
 * Looks a pattern up once, when the Words is built, gathers values in the order of the arg calls,
 * and joins the two only in str.
 */
#include "words.h"

namespace perciva {

namespace {

WordsLookup lookup = nullptr;

} // namespace

void setWordsLookup(WordsLookup found)
{
    lookup = found;
}

Words::Words(const char *context, const char *pattern)
    : pattern_(lookup ? lookup(context, pattern) : std::string(pattern))
{
}

Words &Words::arg(std::string_view value)
{
    // Copied, since the view may point at a temporary, as the number's text below does.
    values_.emplace_back(value);
    return *this;
}

Words &Words::arg(long long value)
{
    return arg(std::to_string(value));
}

std::string Words::str() const
{
    // One pass over the pattern: a value that holds "%2" itself is not
    // filled again.
    std::string text;
    text.reserve(pattern_.size());
    for (std::size_t i = 0; i < pattern_.size(); ++i) {
        const char c = pattern_[i];
        // Only one digit is read: "%12" is the first value followed by "2".
        if (c == '%' && i + 1 < pattern_.size() && pattern_[i + 1] >= '1' && pattern_[i + 1] <= '9') {
            const std::size_t n = std::size_t(pattern_[i + 1] - '1');
            if (n < values_.size()) {
                text += values_[n];
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

} // namespace perciva
