/*
 * Returns a load text unchanged up to the limit, and otherwise its beginning plus a translated
 * count of the characters left out.
 */
#include "memoline.h"

#include "quotedtext.h"
#include "words.h"

namespace perciva::jobfile {

std::string memoLine(std::string_view loadText)
{
    const TextBeginning counted = textBeginning(loadText, kMemoShownCharacters);
    if (counted.characters <= kMemoShownCharacters)
        return std::string(loadText);
    // Cannot wrap below zero after the return above; 4001 characters leave out 1, which takes the
    // singular wording.
    const std::size_t leftOut = counted.characters - kMemoShownCharacters;
    return std::string(loadText.substr(0, counted.bytes)) + "\u2026 "
         + (leftOut == 1 ? words("perciva::jobfile", "(%1 character left out)")
                         : words("perciva::jobfile", "(%1 characters left out)"))
               .arg(std::to_string(leftOut))
               .str();
}

} // namespace perciva::jobfile
