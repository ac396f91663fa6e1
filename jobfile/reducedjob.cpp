#include "reducedjob.h"

#include "jobrecords.h"
#include "wholenumber.h"

#include <cstdint>

namespace perciva::jobfile {

std::vector<std::string> reducedRecord(const ReducedPlate &plate, const ReducedHole &hole)
{
    const std::int64_t depth = std::int64_t{strToInt(plate.plateZ)} + strToInt(hole.z);
    const std::int64_t farX = std::int64_t{strToInt(plate.originX)} + strToInt(hole.x2);
    const std::int64_t farY = std::int64_t{strToInt(plate.originY)} + strToInt(hole.y2);
    const std::int64_t backX = farX - strToInt(hole.x2);
    const std::int64_t backY = farY - strToInt(hole.y2);
    return {plate.originX, plate.originY, plate.plateZ, hole.x, hole.y,
            intToStr(depth), intToStr(farX), intToStr(farY), intToStr(backX), intToStr(backY),
            std::string(kZeroLine)};
}

std::string reducedJobText(const ReducedPlate &plate, const std::vector<ReducedHole> &openSlots)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < openSlots.size(); ++i) {
        if (i > 0)
            lines.emplace_back(kRecordSeparator);
        const std::vector<std::string> record = reducedRecord(plate, openSlots[i]);
        lines.insert(lines.end(), record.begin(), record.end());
    }
    lines.emplace_back(kEndMarker);
    return joinLines(lines, kReducedLineEnd);
}

ReducedAction reducedLoadAction(int n)
{
    // Record of hole slot 1 on lines 1 to 11, "---" on 12, hole slot 2 on 13 to 23.
    const int slot = n >= 13 ? 1 : 0;
    const int recordLine = n - 12 * slot;
    if (n < 1 || n > 20 || (n > 8 && n < 13))
        return {ReducedField::None, 0, 0};
    static constexpr ReducedField fields[] = {
        ReducedField::OriginX, ReducedField::OriginY, ReducedField::PlateZ, ReducedField::X,
        ReducedField::Y,       ReducedField::Depth,   ReducedField::Width,  ReducedField::Height};
    return {fields[recordLine - 1], slot, 3 + 12 * slot};
}

} // namespace perciva::jobfile
