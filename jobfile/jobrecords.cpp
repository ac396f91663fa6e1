#include "jobrecords.h"

#include "wholenumber.h"

#include <algorithm>
#include <cstdint>

namespace perciva::jobfile {

std::string removeSpaces(std::string_view text)
{
    std::string result(text);
    result.erase(std::remove(result.begin(), result.end(), ' '), result.end());
    return result;
}

std::string sumLine(std::string_view a, std::string_view b)
{
    const std::int64_t first = strToInt(a);
    return intToStr(first + strToInt(b));
}

std::string differenceLine(std::string_view a, std::string_view b)
{
    const std::int64_t first = strToInt(a);
    return intToStr(first - strToInt(b));
}

std::string joinLines(const std::vector<std::string> &lines, std::string_view lineEnd)
{
    std::size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + lineEnd.size();
    std::string bytes;
    bytes.reserve(size);
    for (const std::string &line : lines) {
        bytes += line;
        bytes += lineEnd;
    }
    return bytes;
}

} // namespace perciva::jobfile
