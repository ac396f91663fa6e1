#include "fulljob.h"

#include "jobrecords.h"
#include "wholenumber.h"
#include "words.h"

#include <algorithm>
#include <utility>

namespace perciva::jobfile {

namespace {

constexpr int kRecordLines = 13; // of a hole record, and of a slot that is not open
constexpr int kRecordStart[] = {1, 15, 29};

// The lines every record starts with: the plate values, X, Y, the depth line.
std::vector<std::string> recordStart(const PlateValues &plate, const SlotValues &slot,
                                     std::string_view name)
{
    return {plate.originX, plate.originY, plate.plateZ, intToStr(plate.farX),
            intToStr(plate.farY), slot.x, slot.y,
            sumLine(plate.plateZ, slot.z,
                    {name, "plate Z + Z", shownName(kPlateZField), slotFieldName(name, "Z")})};
}

// Far corner and return corner, converted in line order: X and X2, then Y
// and Y2. A far corner beyond 32 bits is refused as its line comes.
void appendCorners(std::vector<std::string> &lines, const SlotValues &slot, std::string_view name)
{
    CornerLines x = cornerLines(slot.x, slot.x2,
                                {name, "X + X2", slotFieldName(name, "X"), slotFieldName(name, "X2")});
    CornerLines y = cornerLines(slot.y, slot.y2,
                                {name, "Y + Y2", slotFieldName(name, "Y"), slotFieldName(name, "Y2")});
    lines.push_back(std::move(x.far));
    lines.push_back(std::move(y.far));
    lines.push_back(std::move(x.back));
    lines.push_back(std::move(y.back));
    lines.emplace_back(kZeroLine);
}

// The texts a record copies must read back as themselves. Checked once the
// record's numbers are read, so that a text that is no number is refused as
// such first. LOAD writes the origin texts back into the origin edits, whose
// change handlers read them as whole numbers.
void checkCopiedTexts(const PlateValues &plate, const SlotValues &slot, std::string_view name)
{
    checkCopiedNumber(plate.originX, shownName(kOriginXField));
    checkCopiedNumber(plate.originY, shownName(kOriginYField));
    const std::pair<const std::string &, std::string_view> copied[] = {
        {plate.originX, "origin X"}, {plate.originY, "origin Y"}, {plate.plateZ, "plate Z"},
        {slot.x, "X"}, {slot.y, "Y"}};
    for (const auto &[text, what] : copied)
        checkCopiedText(text, {name, what}, {kEndMarker, kCircleSeparator});
}

void append(std::vector<std::string> &lines, const std::vector<std::string> &more)
{
    lines.insert(lines.end(), more.begin(), more.end());
}

int slotOfLine(int n)
{
    return n < kRecordStart[1] ? 0 : n < kRecordStart[2] ? 1 : 2;
}

// Where in the handling of line n its action comes: lines 1 to 10 before the
// end marker is recognised (stage 0), lines 15 to 24 after it (stage 2), lines
// 29 to 40 after the circle separator too (stage 4). Other lines have none.
int actionPart(int n)
{
    if (n >= 1 && n <= 10)
        return 0;
    if (n >= 15 && n <= 24)
        return 2;
    if (n >= 29 && n <= 40)
        return 4;
    return -1;
}

LoadStep set(Target target, int slot, std::string text)
{
    LoadStep step;
    step.target = target;
    step.slot = slot;
    step.text = std::move(text);
    return step;
}

LoadStep marker(LoadStep::Kind kind)
{
    LoadStep step;
    step.kind = kind;
    return step;
}

} // namespace

std::vector<std::string> holeRecord(const PlateValues &plate, const SlotValues &slot,
                                    std::string_view name)
{
    std::vector<std::string> lines = recordStart(plate, slot, name);
    appendCorners(lines, slot, name);
    checkCopiedTexts(plate, slot, name);
    return lines;
}

std::vector<std::string> circleRecord(const PlateValues &plate, const SlotValues &slot)
{
    std::vector<std::string> lines = recordStart(plate, slot, kCircleName);
    lines.push_back(slot.x);
    lines.push_back(slot.y);
    appendCorners(lines, slot, kCircleName);
    checkCopiedTexts(plate, slot, kCircleName);
    return lines;
}

std::vector<std::string> closedRecord()
{
    return std::vector<std::string>(kRecordLines, std::string(kZeroLine));
}

std::vector<std::string> fullJobLines(const FullJob &job)
{
    std::vector<std::string> lines;
    append(lines, job.hole1 ? holeRecord(job.plate, *job.hole1, kHoleNames[0]) : closedRecord());
    lines.emplace_back(kRecordSeparator);
    append(lines, job.hole2 ? holeRecord(job.plate, *job.hole2, kHoleNames[1]) : closedRecord());
    if (job.circle) {
        lines.emplace_back(kCircleSeparator);
        append(lines, circleRecord(job.plate, *job.circle));
    } else {
        lines.emplace_back(kRecordSeparator);
        append(lines, closedRecord());
    }
    lines.emplace_back(kEndMarker);
    return lines;
}

std::vector<std::string> workAreaOverruns(const FullJob &job, std::int64_t widthMm,
                                          std::int64_t heightMm)
{
    std::vector<std::string> overruns;
    const std::pair<const std::optional<SlotValues> &, std::string_view> slots[] = {
        {job.hole1, kHoleNames[0]}, {job.hole2, kHoleNames[1]}, {job.circle, kCircleName}};
    for (const auto &[slot, name] : slots) {
        if (!slot)
            continue;
        const std::int64_t pastX =
            std::int64_t{strToInt(slot->x)} + strToInt(slot->x2) - widthMm;
        const std::int64_t pastY =
            std::int64_t{strToInt(slot->y)} + strToInt(slot->y2) - heightMm;
        const std::int64_t past = std::max(pastX, pastY);
        if (past > 0)
            overruns.push_back(
                words("perciva::jobfile", "%1 runs %2 mm past the work area").arg(shownName(name)).arg(past));
    }
    return overruns;
}

FullJobReader::FullJobReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

std::optional<LoadStep> FullJobReader::next()
{
    while (!finished_) {
        if (n_ == 0 || part_ == 5) {
            if (static_cast<std::size_t>(n_) == lines_.size()) {
                finished_ = true;
                break;
            }
            ++n_;
            part_ = 0;
            loadText_ += lines_[n_ - 1];
            // Every record carries the plate values, but a slot that was not
            // open when the job was saved has "0" in their place: applying
            // those would collapse the work area and squeeze the loaded
            // holes. So the plate values come from the first record that is
            // not thirteen "0" lines, that is the first open slot's, and are
            // applied as that record is read; a file without an open slot
            // leaves the origin, plate Z and track bars as they are.
            for (int slot = 0; slot < 3; ++slot)
                if (n_ == kRecordStart[slot] && plateSlot_ < 0 && !isClosedRecord(slot))
                    plateSlot_ = slot;
        }
        const int part = part_++;
        const std::string &line = lines_[n_ - 1];
        if (part == actionPart(n_)) {
            if (std::optional<LoadStep> step = action())
                return step;
        } else if (part == 1 && line == kEndMarker) {
            finished_ = true;
            return marker(LoadStep::Kind::EndMarker);
        } else if (part == 3 && line == kCircleSeparator) {
            return marker(LoadStep::Kind::OpenCircle);
        }
    }
    return std::nullopt;
}

std::optional<LoadStep> FullJobReader::action()
{
    const int slot = slotOfLine(n_);
    const int r = n_ - kRecordStart[slot] + 1;
    const std::string &line = lines_[n_ - 1];
    // The circle's record repeats X and Y on its lines 9 and 10, so its far
    // corner comes two lines later than a hole's.
    const int widthLine = slot == 2 ? 11 : 9;
    if (r <= 5)
        return plateValue(slot, r);
    if (r == 6)
        return set(Target::X, slot, line);
    if (r == 7)
        return set(Target::Y, slot, line);
    if (r == 8)
        return set(Target::Z, slot, differenceLine(line, recordLine(slot, 3)));
    if (r == widthLine)
        return set(Target::Width, slot, differenceLine(line, recordLine(slot, 6)));
    if (r == widthLine + 1)
        return set(Target::Height, slot, differenceLine(line, recordLine(slot, 7)));
    return std::nullopt;
}

std::optional<LoadStep> FullJobReader::plateValue(int slot, int r)
{
    if (slot != plateSlot_)
        return std::nullopt;
    const std::string &line = lines_[n_ - 1];
    switch (r) {
    case 1:
        return set(Target::OriginX, slot, line);
    case 2:
        return set(Target::OriginY, slot, line);
    case 3:
        return set(Target::PlateZ, slot, line);
    default: {
        LoadStep step = set(r == 4 ? Target::FarX : Target::FarY, slot, line);
        step.position = strToInt(line);
        return step;
    }
    }
}

const std::string &FullJobReader::recordLine(int slot, int r) const
{
    return lines_[kRecordStart[slot] + r - 2];
}

bool FullJobReader::isClosedRecord(int slot) const
{
    const std::size_t start = kRecordStart[slot] - 1;
    // Stops at the first line that is not "0", so never beyond an end marker.
    for (std::size_t i = start; i < start + kRecordLines; ++i)
        if (i >= lines_.size() || lines_[i] != kZeroLine)
            return false;
    return true;
}

} // namespace perciva::jobfile
