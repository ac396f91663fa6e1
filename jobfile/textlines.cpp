#include "textlines.h"

#include <algorithm>

namespace perciva::jobfile {

std::vector<std::string> splitLines(std::string_view bytes)
{
    // Room for every line at once: a file of empty lines holds millions, and
    // growing the list step by step would copy it over and over.
    std::vector<std::string> lines;
    lines.reserve(std::size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
        if (end == std::string_view::npos)
            end = bytes.size();
        else if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.emplace_back(bytes.substr(start, end - start));
        start = next;
    }
    return lines;
}

} // namespace perciva::jobfile
