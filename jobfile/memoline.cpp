#include "memoline.h"

namespace perciva::jobfile {

namespace {

bool continuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

std::string memoLine(std::string_view loadText)
{
    // Find where the character after the kept ones starts, counting as we go.
    std::size_t characters = 0;
    std::size_t cut = loadText.size();
    for (std::size_t i = 0; i < loadText.size(); ++i) {
        if (continuesCharacter(loadText[i]))
            continue;
        if (characters == kMemoShownCharacters)
            cut = i;
        ++characters;
    }
    if (characters <= kMemoShownCharacters)
        return std::string(loadText);
    const std::size_t leftOut = characters - kMemoShownCharacters;
    return std::string(loadText.substr(0, cut)) + "\u2026 (" + std::to_string(leftOut) +
           (leftOut == 1 ? " character" : " characters") + " left out)";
}

} // namespace perciva::jobfile
