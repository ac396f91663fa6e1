#pragma once
// Outside text (a line of a job file, a pasted text) quoted in a message. A
// short text is shown whole; a long one as its beginning, an ellipsis and its
// length, so that a file read as one 32,000-character line does not fill the
// screen with it.

#include <cstddef>
#include <string>
#include <string_view>

namespace perciva {

// How long a text is in characters, and how many of its bytes the first
// `limit` of them take. Characters are counted as UTF-8 as the window shows
// them: a byte that starts no valid character counts as one (it shows as
// one replacement character), and the beginning never cuts a character in
// two.
struct TextBeginning {
    std::size_t characters; // in the whole text
    std::size_t bytes;      // of its first `limit` characters
};
TextBeginning textBeginning(std::string_view text, std::size_t limit);

// Texts of up to this many characters are quoted whole.
inline constexpr std::size_t kQuotedCharacters = 80;

// The text in double quotes: "text", or "beginning..." (32000 characters),
// characters counted as textBeginning counts them.
std::string quotedText(std::string_view text);

} // namespace perciva
