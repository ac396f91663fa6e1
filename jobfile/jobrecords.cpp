/*
 * Builds the text lines of a job record from the edits' texts and refuses a line that LOAD could
 * not read back. Numbers are read by strToInt, combined in 64 bits and written by intToStr; sums
 * pass through savedSum, which holds them to 32 bits. A sum out of range or a copied text that
 * would not survive the round trip ends in refuse(), which throws SaveError. Nothing here touches
 * the disk: joinLines only returns the finished bytes.
 */
#include "jobrecords.h"

#include "errors.h"
#include "quotedtext.h"
#include "wholenumber.h"
#include "words.h"

#include <algorithm>
#include <cstdint>

namespace perciva::jobfile {

std::string removeSpaces(std::string_view text)
{
    std::string result(text);
    // std::remove only moves the kept characters to the front, so the leftover tail must be
    // erased: "1 2 3" becomes "123".
    result.erase(std::remove(result.begin(), result.end(), ' '), result.end());
    return result;
}

// The lookup goes by the name itself; the table is never read and only lists the literals under
// the translation macro.
std::string shownName(std::string_view name)
{
    // The names the messages give the slots, the lines and the fields
    // (jobrecords.h, fulljob.cpp, reducedjob.cpp), each in the translation.
    [[maybe_unused]] static const char *const names[] = {
        PERCIVA_WORDS_NOOP("perciva::jobfile", "hole 1"), PERCIVA_WORDS_NOOP("perciva::jobfile", "hole 2"),
        PERCIVA_WORDS_NOOP("perciva::jobfile", "the circle"),
        PERCIVA_WORDS_NOOP("perciva::jobfile", "Hole 1"), PERCIVA_WORDS_NOOP("perciva::jobfile", "Hole 2"),
        PERCIVA_WORDS_NOOP("perciva::jobfile", "Circle"),
        PERCIVA_WORDS_NOOP("perciva::jobfile", "Origin X (mm)"),
        PERCIVA_WORDS_NOOP("perciva::jobfile", "Origin Y (mm)"),
        PERCIVA_WORDS_NOOP("perciva::jobfile", "Plate Z (mm)"),
        PERCIVA_WORDS_NOOP("perciva::jobfile", "plate Z + Z"), PERCIVA_WORDS_NOOP("perciva::jobfile", "X + X2"),
        PERCIVA_WORDS_NOOP("perciva::jobfile", "Y + Y2"), PERCIVA_WORDS_NOOP("perciva::jobfile", "origin X + X2"),
        PERCIVA_WORDS_NOOP("perciva::jobfile", "origin Y + Y2"), PERCIVA_WORDS_NOOP("perciva::jobfile", "origin X"),
        PERCIVA_WORDS_NOOP("perciva::jobfile", "origin Y"), PERCIVA_WORDS_NOOP("perciva::jobfile", "plate Z"),
        PERCIVA_WORDS_NOOP("perciva::jobfile", "X"), PERCIVA_WORDS_NOOP("perciva::jobfile", "Y")};
    // A string_view need not end in a zero byte, so the name is copied to get a C string.
    return Words("perciva::jobfile", std::string(name).c_str());
}

namespace {

// Callers pass the untranslated names; slot and what are translated here, while why must arrive
// already in the user's language.
[[noreturn]] void refuse(LineName name, const std::string &why)
{
    throw SaveError(words("perciva::jobfile", "Cannot save %1: %2 %3. Nothing was saved.")
                        .arg(shownName(name.slot))
                        .arg(shownName(name.what))
                        .arg(why));
}

} // namespace

std::int32_t savedSum(std::int64_t a, std::int64_t b, LineName name)
{
    // Added in 64 bits so that two 32-bit operands cannot overflow: 2147483647 + 1 gives
    // 2147483648, which the range test then refuses.
    const std::int64_t sum = a + b;
    if (sum < INT32_MIN || sum > INT32_MAX)
        refuse(name, words("perciva::jobfile",
                           "= %1 + %2 = %3 is beyond the whole numbers a job file holds (%4 to %5)")
                         .arg(intToStr(a))
                         .arg(intToStr(b))
                         .arg(intToStr(sum))
                         .arg(intToStr(INT32_MIN))
                         .arg(intToStr(INT32_MAX)));
    return static_cast<std::int32_t>(sum);
}

namespace {

std::int32_t readText(std::string_view text, const std::string &fieldName)
{
    // LineName leaves its edit names empty by default, and then the text is read without a name to
    // report.
    return fieldName.empty() ? strToInt(text) : strToInt(text, fieldName);
}

} // namespace

std::string slotFieldName(std::string_view slot, std::string_view column)
{
    // A slot that equals neither hole name is taken for the circle.
    const std::string_view row = slot == kHoleNames[0] ? "Hole 1" : slot == kHoleNames[1] ? "Hole 2" : "Circle";
    return words("perciva::jobfile", "%1, %2 (mm)").arg(shownName(row)).arg(column);
}

void checkCopiedNumber(std::string_view text, const std::string &fieldName)
{
    strToInt(text, fieldName);
}

std::string sumLine(std::string_view a, std::string_view b, LineName name)
{
    // Read in a statement of its own: the order in which call arguments are evaluated is not
    // fixed, and a must be refused before b.
    const std::int64_t first = readText(a, name.first);
    return intToStr(savedSum(first, readText(b, name.second), name));
}

CornerLines cornerLines(std::string_view a, std::string_view b, LineName name)
{
    const std::int64_t first = readText(a, name.first);
    const std::int64_t second = readText(b, name.second);
    const std::int32_t far = savedSum(first, second, name);
    // savedSum returns the exact sum or throws, so this gives back a's own value: "100" and "-30"
    // make 70 and 100.
    return {intToStr(far), intToStr(far - second)};
}

std::string differenceLine(std::string_view a, std::string_view b)
{
    const std::int64_t first = strToInt(a);
    // first is 64 bits wide, which widens the subtraction too: -2147483648 less 1 is written as
    // -2147483649, with no range refusal.
    return intToStr(first - strToInt(b));
}

void checkCopiedText(std::string_view text, LineName name,
                     std::initializer_list<std::string_view> markers)
{
    // Only a text equal to a whole marker is refused; one that merely contains it passes this
    // loop.
    for (std::string_view marker : markers)
        if (text == marker)
            refuse(name, words("perciva::jobfile", "%1 would read back as a marker, not as %2")
                             .arg(quotedText(text))
                             .arg(shownName(name.what)));
    // Either character alone is enough for a refusal, not just the pair.
    if (text.find_first_of("\r\n") != std::string_view::npos)
        refuse(name, words("perciva::jobfile", "%1 holds a line end and would read back as more than one line")
                         .arg(quotedText(text)));
}

std::string joinLines(const std::vector<std::string> &lines, std::string_view lineEnd)
{
    // The exact total is reserved first, so appending never has to reallocate.
    std::size_t size = 0;
    for (const std::string &line : lines)
        size += line.size() + lineEnd.size();
    std::string bytes;
    bytes.reserve(size);
    for (const std::string &line : lines) {
        bytes += line;
        // Added after the last line too: "5" and "0" with a two-byte line end make 6 bytes, and no
        // lines make an empty result.
        bytes += lineEnd;
    }
    return bytes;
}

} // namespace perciva::jobfile
