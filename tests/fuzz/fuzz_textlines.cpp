// The splitting of a job file's bytes into lines, which LOAD and EXECUTE
// share, against a byte-by-byte reading of its rules.

#include "check.h"

#include "jobrecords.h"
#include "textlines.h"

#include <cstdint>

namespace {

std::vector<std::string> reference(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::string line;
    bool open = false; // bytes since the last LF
    for (char c : bytes) {
        if (c == '\n') {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            line.clear();
            open = false;
        } else {
            line += c;
            open = true;
        }
    }
    if (open)
        lines.push_back(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::vector<std::string> lines = perciva::jobfile::splitLines(bytes);
    FUZZ_CHECK(lines == reference(bytes));
    // Joined again with LF, the lines are the file with its CR LF made LF and
    // a last line end added where it was missing.
    std::string normal;
    for (std::size_t i = 0; i < size; ++i)
        if (!(bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n'))
            normal += bytes[i];
    if (!normal.empty() && normal.back() != '\n')
        normal += '\n';
    FUZZ_CHECK(perciva::jobfile::joinLines(lines, "\n") == normal);
    return 0;
}
