#pragma once
// A job file's lines, as LOAD and EXECUTE read them: the bytes split at each
// LF, a CR right before the LF dropped with it. A line end at the very end of
// the file does not start another line, and an empty file has no lines. The
// bytes themselves are left as they are.

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace perciva::jobfile {

// Calls `line(text)` for each line of `bytes`, in order, `text` without its
// LF or CR LF, until `line` returns false.
template <typename Line>
void forEachLine(std::string_view bytes, Line line)
{
    std::size_t start = 0;
    while (start < bytes.size()) {
        const void *lf = std::memchr(bytes.data() + start, '\n', bytes.size() - start);
        const std::size_t end = lf ? std::size_t(static_cast<const char *>(lf) - bytes.data()) : bytes.size();
        std::size_t length = end - start;
        if (lf && length > 0 && bytes[end - 1] == '\r')
            --length;
        if (!line(bytes.substr(start, length)))
            return;
        start = lf ? end + 1 : bytes.size();
    }
}

// How many lines `bytes` holds.
std::size_t lineCount(std::string_view bytes);

std::vector<std::string> splitLines(std::string_view bytes);

} // namespace perciva::jobfile
