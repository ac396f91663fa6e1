#include "quotedtext.h"

#include "words.h"

namespace perciva {

namespace {

// Length in bytes of the UTF-8 character that starts at text[i]; 1 for a
// byte that starts no valid character.
std::size_t characterBytes(std::string_view text, std::size_t i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0xC2   ? 1
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 1;
    if (length == 1 || i + length > text.size())
        return 1;
    for (std::size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
            return 1;
    return length;
}

} // namespace

TextBeginning textBeginning(std::string_view text, std::size_t limit)
{
    TextBeginning counted{0, 0};
    for (std::size_t i = 0; i < text.size(); ++counted.characters) {
        i += characterBytes(text, i);
        if (counted.characters < limit)
            counted.bytes = i;
    }
    return counted;
}

std::string quotedText(std::string_view text)
{
    const TextBeginning counted = textBeginning(text, kQuotedCharacters);
    // Built by appending to one string: "\"" + std::string(...) inserts at
    // the front, where GCC 12's optimizer warns of an overlap that cannot
    // happen.
    std::string quoted = "\"";
    if (counted.characters <= kQuotedCharacters) {
        quoted.append(text);
        quoted += '"';
        return quoted;
    }
    quoted.append(text.substr(0, counted.bytes));
    quoted += "...\" ";
    quoted += words("perciva", "(%1 characters)").arg(std::to_string(counted.characters)).str();
    return quoted;
}

} // namespace perciva
