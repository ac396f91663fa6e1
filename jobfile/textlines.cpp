#include "textlines.h"

#include <algorithm>

namespace perciva::jobfile {

std::size_t lineCount(std::string_view bytes)
{
    const auto ends = std::size_t(std::count(bytes.begin(), bytes.end(), '\n'));
    return bytes.empty() || bytes.back() == '\n' ? ends : ends + 1;
}

std::vector<std::string> splitLines(std::string_view bytes)
{
    // Room for every line at once: a file of empty lines holds millions, and
    // growing the list step by step would copy it over and over.
    std::vector<std::string> lines;
    lines.reserve(lineCount(bytes));
    forEachLine(bytes, [&](std::string_view line) {
        lines.emplace_back(line);
        return true;
    });
    return lines;
}

} // namespace perciva::jobfile
