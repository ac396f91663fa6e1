/*
 * Builds the reduced job text from the edit texts and turns such a text back into steps for the
 * edits. On the way out, reducedJobText strings together one reducedRecord for each slot and
 * closes with the end marker. On the way in, ReducedJobReader walks the lines and asks
 * reducedLoadAction what each one means. Both ways rest on the same fixed line positions, so a
 * change of layout has to be made in both.
 */
#include "reducedjob.h"

#include "jobrecords.h"
#include "wholenumber.h"

#include <utility>

namespace perciva::jobfile {

std::vector<std::string> reducedRecord(const ReducedPlate &plate, const ReducedHole &hole,
                                       std::string_view name)
{
    // These three calls stay in this order, since the first one to throw decides which error is
    // reported.
    std::string depth = sumLine(plate.plateZ, hole.z,
                                {name, "plate Z + Z", shownName(kPlateZField), slotFieldName(name, "Z")});
    CornerLines x = cornerLines(plate.originX, hole.x2,
                                {name, "origin X + X2", shownName(kOriginXField), slotFieldName(name, "X2")});
    CornerLines y = cornerLines(plate.originY, hole.y2,
                                {name, "origin Y + Y2", shownName(kOriginYField), slotFieldName(name, "Y2")});
    // X and Y are copied without being read as numbers: any text goes, as
    // long as it reads back as itself.
    const std::pair<const std::string &, std::string_view> copied[] = {
        {plate.originX, "origin X"}, {plate.originY, "origin Y"}, {plate.plateZ, "plate Z"},
        {hole.x, "X"}, {hole.y, "Y"}};
    for (const auto &[text, what] : copied)
        checkCopiedText(text, {name, what}, {kEndMarker});
    // The first eight entries match the fields table in reducedLoadAction by position.
    return {plate.originX, plate.originY, plate.plateZ, hole.x, hole.y,
            std::move(depth), std::move(x.far), std::move(y.far), std::move(x.back), std::move(y.back),
            std::string(kZeroLine)};
}

std::string reducedJobText(const ReducedPlate &plate, const std::vector<ReducedHole> &openSlots)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < openSlots.size(); ++i) {
        if (i > 0)
            lines.emplace_back(kRecordSeparator);
        const std::vector<std::string> record = reducedRecord(plate, openSlots[i], kHoleNames[i]);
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

ReducedJobReader::ReducedJobReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

std::optional<ReducedLoadStep> ReducedJobReader::next()
{
    while (!endMarkerMet_ && next_ < lines_.size()) {
        const std::string &line = lines_[next_++];
        if (line == kEndMarker) {
            endMarkerMet_ = true;
            break;
        }
        // next_ has already moved on, so it equals this line's number counted from 1.
        const ReducedAction action = reducedLoadAction(int(next_));
        if (action.field == ReducedField::None)
            continue;
        ReducedLoadStep step;
        step.field = action.field;
        step.slot = action.slot;
        switch (action.field) {
        case ReducedField::Depth:
            // Plate Z stands three lines before the depth, so its index is already behind next_
            // and in range.
            step.text = differenceLine(line, lines_[std::size_t(action.plateZLine) - 1]);
            break;
        case ReducedField::Width:
        case ReducedField::Height:
            step.value = strToInt(line);
            break;
        default:
            step.text = line;
            break;
        }
        return step;
    }
    return std::nullopt;
}

} // namespace perciva::jobfile
