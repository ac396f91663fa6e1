#pragma once
// Pieces that every job-file layout is built from, whatever the edition: the
// marker lines, the space removal applied to the edits before a save, the
// numbers a record computes from edit texts, and the joining of the lines
// into the file's bytes.

#include <cstdint>
#include <initializer_list>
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

// How SAVE's refusals name the slots.
inline constexpr std::string_view kHoleNames[] = {"hole 1", "hole 2"};
inline constexpr std::string_view kCircleName = "the circle";

// How a message names an edit, as the window shows it: the plate's own
// edits, and a slot's edit by the slot's row and its column ("Hole 1, X2
// (mm)", "Circle, Z (mm)"), the slot named as above.
inline constexpr std::string_view kOriginXField = "Origin X (mm)";
inline constexpr std::string_view kOriginYField = "Origin Y (mm)";
inline constexpr std::string_view kPlateZField = "Plate Z (mm)";
std::string slotFieldName(std::string_view slot, std::string_view column);
// A slot's, a line's or a field's name as the messages show it, in the
// user's language.
std::string shownName(std::string_view name);

// Names a line of a record in SAVE's refusal: the slot ("hole 1") and what
// the line holds ("X + X2", "origin X"), and, for a line computed from two
// edits, the edits the two texts come from (a refused text names its edit).
struct LineName {
    std::string_view slot;
    std::string_view what;
    std::string first = {}, second = {};
};

// a + b, a line that LOAD must read back: the sum of two whole numbers that
// does not fit in 32 bits throws SaveError naming the line and the values.
std::int32_t savedSum(std::int64_t a, std::int64_t b, LineName name);

// savedSum of two texts read as whole numbers, a first, then b (so a refused
// a is the one named), written as plain decimal text. A refused text throws
// ConversionError.
std::string sumLine(std::string_view a, std::string_view b, LineName name);

// The two lines of a corner, of two texts read as whole numbers, a first,
// then b: the far corner a + b, refused as savedSum refuses it, and the
// corner it returns to, (a + b) - b, both as plain decimal text. A refused
// text throws ConversionError.
struct CornerLines {
    std::string far, back;
};
CornerLines cornerLines(std::string_view a, std::string_view b, LineName name);

// a - b for two texts read as whole numbers, a first, then b, computed
// without overflow and written as plain decimal text. A refused text throws
// ConversionError.
std::string differenceLine(std::string_view a, std::string_view b);

// A text SAVE copies into the file that LOAD reads as a whole number (an
// origin edit's text, which LOAD writes back into the origin edit) must be
// one: otherwise throws ConversionError naming the edit (fieldName).
void checkCopiedNumber(std::string_view text, const std::string &fieldName);

// A text that SAVE copies into the file as it is must read back as itself:
// neither one of the markers that LOAD acts on nor a text holding a line
// end. Otherwise throws SaveError naming the line and the text.
void checkCopiedText(std::string_view text, LineName name,
                     std::initializer_list<std::string_view> markers);

// The file's bytes: every line, the last one included, followed by lineEnd.
std::string joinLines(const std::vector<std::string> &lines, std::string_view lineEnd);

} // namespace perciva::jobfile
