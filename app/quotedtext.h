#pragma once
// Outside text (a line of a job file, a pasted text) quoted in a message. A
// short text is shown whole; a long one as its beginning, an ellipsis and its
// length, so that a file read as one 32,000-character line does not fill the
// screen with it.

#include <cstddef>
#include <string>
#include <string_view>

namespace perciva {

// Texts of up to this many characters are quoted whole.
inline constexpr std::size_t kQuotedCharacters = 80;

// The text in double quotes: "text", or "beginning..." (32000 characters).
// Characters are counted as UTF-8; a byte that starts no valid character
// counts as one, and the beginning never cuts a character in two.
std::string quotedText(std::string_view text);

} // namespace perciva
