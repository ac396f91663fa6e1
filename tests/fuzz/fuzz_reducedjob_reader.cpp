// The reduced edition's LOAD, fed any bytes through the code LOAD uses (the
// lines of the file, then the reader), against a plain reading of its line
// table.

#include "check.h"

#include "errors.h"
#include "reducedjob.h"
#include "textlines.h"
#include "wholenumber.h"

#include <cstdint>

using namespace perciva;
using namespace perciva::jobfile;

namespace {

// The text goes last, after two numbers, so spaces inside it cannot make two different steps look
// alike.
std::string step(ReducedField field, int slot, const std::string &text)
{
    return std::to_string(int(field)) + " " + std::to_string(slot) + " " + text;
}

// The steps gathered before a marker, the last line or a refused number are returned, and `end`
// says which of these stopped the reading.
std::vector<std::string> reference(const std::vector<std::string> &lines, std::string &end)
{
    // Lines 1 to 8 of each record, the second record from line 13.
    static constexpr ReducedField fields[] = {
        ReducedField::OriginX, ReducedField::OriginY, ReducedField::PlateZ, ReducedField::X,
        ReducedField::Y, ReducedField::Depth, ReducedField::Width, ReducedField::Height};
    std::vector<std::string> steps;
    try {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string &l = lines[i];
            // Tested before the line's place in the record, so a marker also ends the reading
            // among the lines skipped below.
            if (l == "...") {
                end = "end marker";
                return steps;
            }
            const int slot = i >= 12 ? 1 : 0;
            // Index 17, for example, gives slot 1 and k = 5, the depth line of the second record.
            const std::size_t k = i - 12 * std::size_t(slot); // from 0
            if (k >= 8 || i >= 20)
                continue;
            const ReducedField field = fields[k];
            if (field == ReducedField::Depth) {
                const std::int64_t line = strToInt(l);
                // The plate Z of the same record, index 2 or 14, is first read as a number here,
                // after the depth line, so with both bad the depth line's error is reported. The
                // 64-bit difference cannot overflow.
                steps.push_back(step(field, slot, std::to_string(line - strToInt(lines[12 * slot + 2]))));
            } else if (field == ReducedField::Width || field == ReducedField::Height) {
                // Rewritten in decimal, "0x10" becomes "16", the form the reader's numeric value
                // takes below.
                steps.push_back(step(field, slot, std::to_string(strToInt(l))));
            } else {
                steps.push_back(step(field, slot, l));
            }
        }
        end = "end of file";
    } catch (const ConversionError &e) {
        end = e.message;
    }
    return steps;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string> lines =
        splitLines(std::string_view(reinterpret_cast<const char *>(data), size));
    std::string expectedEnd;
    const std::vector<std::string> expected = reference(lines, expectedEnd);

    ReducedJobReader reader(lines);
    std::vector<std::string> got;
    std::string end;
    try {
        while (const std::optional<ReducedLoadStep> s = reader.next()) {
            const bool number = s->field == ReducedField::Width || s->field == ReducedField::Height;
            got.push_back(step(s->field, s->slot, number ? std::to_string(s->value) : s->text));
        }
        end = reader.endMarkerMet() ? "end marker" : "end of file";
        // Once ended, the reader must go on returning nothing.
        FUZZ_CHECK(!reader.next());
    } catch (const ConversionError &e) {
        end = e.message;
    }
    // Also reached after an error, so the steps given before it must match too.
    FUZZ_CHECK(got == expected);
    FUZZ_CHECK(end == expectedEnd);
    return 0;
}
