#include "reducedplate.h"

#include "jobrecords.h"
#include "textlines.h"
#include "wholenumber.h"

namespace perciva::jobfile {

namespace {

constexpr std::size_t kRecordLines = 11;
// Files longer than the longest one are not read further than that.
constexpr std::size_t kLongest = 2 * kRecordLines + 2;

// A number as the reduced SAVE computes it: plain decimal.
std::optional<std::int32_t> plainNumber(std::string_view line)
{
    const std::optional<std::int32_t> value = parseWholeNumber(line);
    if (!value || intToStr(*value) != line)
        return std::nullopt;
    return value;
}

// a - b when it is a whole number of 32 bits, as the edits hold them.
std::optional<std::int32_t> difference(std::int32_t a, std::int32_t b)
{
    const std::int64_t d = std::int64_t{a} - b;
    if (d < INT32_MIN || d > INT32_MAX)
        return std::nullopt;
    return std::int32_t(d);
}

// The hole of the record on lines[start..start+10], with the plate values
// its first three lines hold.
std::optional<ReducedPlateHole> record(const std::vector<std::string_view> &lines, std::size_t start)
{
    auto line = [&](std::size_t recordLine) { return lines[start + recordLine - 1]; };
    std::optional<std::int32_t> value[kRecordLines + 1];
    for (std::size_t n = 1; n <= 5; ++n)
        if (!(value[n] = parseWholeNumber(line(n))))
            return std::nullopt;
    for (std::size_t n = 6; n <= 10; ++n)
        if (!(value[n] = plainNumber(line(n))))
            return std::nullopt;
    if (*value[9] != *value[1] || *value[10] != *value[2] || line(11) != kZeroLine)
        return std::nullopt;
    const std::optional<std::int32_t> z = difference(*value[6], *value[3]);
    const std::optional<std::int32_t> x2 = difference(*value[7], *value[1]);
    const std::optional<std::int32_t> y2 = difference(*value[8], *value[2]);
    if (!z || !x2 || !y2)
        return std::nullopt;
    return ReducedPlateHole{std::string(line(4)), std::string(line(5)), *x2, *y2, *z};
}

} // namespace

std::optional<ReducedPlateFile> readReducedPlate(std::string_view bytes)
{
    std::vector<std::string_view> lines;
    forEachLine(bytes, [&](std::string_view line) {
        lines.push_back(line);
        return lines.size() <= kLongest;
    });
    const std::size_t count = lines.size();
    if ((count != 1 && count != kRecordLines + 1 && count != 2 * kRecordLines + 2)
        || lines.back() != kEndMarker)
        return std::nullopt;
    ReducedPlateFile plate;
    if (count == 1)
        return plate;
    if (count > kRecordLines + 1 && lines[kRecordLines] != kRecordSeparator)
        return std::nullopt;
    for (std::size_t start = 0; start + kRecordLines < count; start += kRecordLines + 1) {
        const std::optional<ReducedPlateHole> hole = record(lines, start);
        if (!hole)
            return std::nullopt;
        // Both records carry the same plate, as SAVE writes them.
        if (start > 0
            && (lines[start] != plate.originX || lines[start + 1] != plate.originY
                || lines[start + 2] != plate.plateZ))
            return std::nullopt;
        if (start == 0) {
            plate.originX = std::string(lines[0]);
            plate.originY = std::string(lines[1]);
            plate.plateZ = std::string(lines[2]);
        }
        plate.holes.push_back(*hole);
    }
    return plate;
}

} // namespace perciva::jobfile
