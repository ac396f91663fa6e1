#pragma once
// The line LOAD adds to the memo for a file without end marker: its load text
// (every line read, joined without separator), or, when that is longer than
// kMemoShownCharacters, its beginning and how many characters were left out,
// so that one huge line in a bad file cannot slow the window down. The file
// itself is never touched.

#include <cstddef>
#include <string>
#include <string_view>

namespace perciva::jobfile {

inline constexpr std::size_t kMemoShownCharacters = 4000;

// Characters are counted as in an error box's quote (textBeginning): as the
// window shows them, and the beginning never ends inside a character.
std::string memoLine(std::string_view loadText);

} // namespace perciva::jobfile
