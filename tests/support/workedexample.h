#pragma once
// The worked example's job file (hole slot 1 and the circle open), as SAVE
// writes it, for the tests without Qt: its lines. The one copy is
// tests/support/worked-example.tavex (PERCIVA_WORKED_EXAMPLE names it).

#include <fstream>
#include <string>
#include <vector>

namespace perciva::testing {

inline std::vector<std::string> workedExampleLines()
{
    std::ifstream file(PERCIVA_WORKED_EXAMPLE);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

} // namespace perciva::testing
