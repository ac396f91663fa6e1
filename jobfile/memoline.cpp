/*
 * Counts the load text's characters through textBeginning and, only when they exceed the limit,
 * cuts it at the byte offset that count gives: 4001 characters leave out 1.
 */
#include "memoline.h"

#include "quotedtext.h"

namespace perciva::jobfile {

std::string memoLine(std::string_view loadText)
{
    const TextBeginning counted = textBeginning(loadText, kMemoShownCharacters);
    if (counted.characters <= kMemoShownCharacters)
        return std::string(loadText);
    const std::size_t leftOut = counted.characters - kMemoShownCharacters;
    return std::string(loadText.substr(0, counted.bytes)) + "\u2026 (" + std::to_string(leftOut) +
           (leftOut == 1 ? " character" : " characters") + " left out)";
}

} // namespace perciva::jobfile
