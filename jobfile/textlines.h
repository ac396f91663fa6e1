#pragma once
// A job file's lines, as LOAD and EXECUTE read them: the bytes split at each
// LF, a CR right before the LF dropped with it. A line end at the very end of
// the file does not start another line, and an empty file has no lines. The
// bytes themselves are left as they are.

#include <string>
#include <string_view>
#include <vector>

namespace perciva::jobfile {

std::vector<std::string> splitLines(std::string_view bytes);

} // namespace perciva::jobfile
