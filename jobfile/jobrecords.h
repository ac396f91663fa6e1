#pragma once
// Pieces that every job-file layout is built from, whatever the edition: the
// marker lines, the space removal applied to the edits before a save, the
// numbers a record computes from edit texts, and the joining of the lines
// into the file's bytes.

#include <string>
#include <string_view>
#include <vector>

namespace perciva::jobfile {

inline constexpr std::string_view kRecordSeparator = "---";
inline constexpr std::string_view kCircleSeparator = "+++";
inline constexpr std::string_view kEndMarker = "...";

// The line of a slot that is not open, and a record's closing line.
inline constexpr std::string_view kZeroLine = "0";

// The text without any space character (U+0020); tabs and other blanks stay.
std::string removeSpaces(std::string_view text);

// a + b and a - b for two texts read as whole numbers, a first, then b (so a
// refused a is the one named), computed without overflow and written as
// plain decimal text. A refused text throws ConversionError.
std::string sumLine(std::string_view a, std::string_view b);
std::string differenceLine(std::string_view a, std::string_view b);

// The file's bytes: every line, the last one included, followed by lineEnd.
std::string joinLines(const std::vector<std::string> &lines, std::string_view lineEnd);

} // namespace perciva::jobfile
