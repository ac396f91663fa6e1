// SAVE then LOAD in the full edition: every file SAVE writes, LOAD reads
// back to the same edits; and SAVE refuses exactly the jobs it cannot write
// so. The input is the screen as text, one field per line: which slots are
// open (three characters, '1' for open), origin X, origin Y, plate Z, the
// two track bars' positions, then X, Y, X2, Y2, Z of hole slot 1, hole slot 2
// and the circle.

#include "savemodel.h"

#include "fulljob.h"
#include "jobcheck.h"
#include "jobrecords.h"
#include "textlines.h"
#include "wholenumber.h"

#include <cstdint>

using namespace perciva;
using namespace perciva::jobfile;

namespace {

// What SAVE must refuse, in the order it reads each open slot: plate Z and
// Z, then the depth; X and X2, then their sum; Y and Y2, then theirs; the
// origin texts, which LOAD writes back into the origin edits that read them
// as whole numbers; last the texts it copies, which must read back as
// themselves.
fuzz::Verdict verdict(const FullJob &job)
{
    const PlateValues &p = job.plate;
    for (const std::optional<SlotValues> *slot : {&job.hole1, &job.hole2, &job.circle}) {
        if (!*slot)
            continue;
        const SlotValues &s = **slot;
        const fuzz::Verdict v = fuzz::slotVerdict({{p.plateZ, s.z}, {s.x, s.x2}, {s.y, s.y2}},
                                                  {&p.originX, &p.originY}, {"...", "+++"},
                                                  {&p.originX, &p.originY});
        if (v != fuzz::Verdict::Saved)
            return v;
    }
    return fuzz::Verdict::Saved;
}

// The edits as LOAD leaves them.
struct Screen {
    std::string originX, originY, plateZ;
    std::int32_t farX = 0, farY = 0;
    bool plateSet = false;
    std::string edits[3][5]; // X, Y, X2, Y2, Z
    bool circleOpened = false;
    bool ended = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> f = fuzz::fields(std::string_view(reinterpret_cast<const char *>(data), size));
    f.resize(21);
    FullJob job;
    job.plate = {f[1], f[2], f[3], parseWholeNumber(f[4]).value_or(0), parseWholeNumber(f[5]).value_or(0)};
    std::optional<SlotValues> *slots[] = {&job.hole1, &job.hole2, &job.circle};
    for (int i = 0; i < 3; ++i)
        if (f[0].size() > std::size_t(i) && f[0][std::size_t(i)] == '1')
            *slots[i] = SlotValues{f[6 + 5 * i], f[7 + 5 * i], f[8 + 5 * i], f[9 + 5 * i], f[10 + 5 * i]};

    std::vector<std::string> lines;
    if (!fuzz::savedAsExpected(verdict(job), [&] { lines = fullJobLines(job); }))
        return 0;

    // Written with LF line ends, read back as LOAD reads.
    const std::string bytes = joinLines(lines, kFullLineEnd);
    FUZZ_CHECK(splitLines(bytes) == lines);
    // EXECUTE sends it without asking.
    FUZZ_CHECK(checkJob(bytes).isJob);
    FullJobReader reader(splitLines(bytes));
    Screen screen;
    try {
        while (const std::optional<LoadStep> step = reader.next()) {
            switch (step->kind) {
            case LoadStep::Kind::EndMarker:
                screen.ended = true;
                break;
            case LoadStep::Kind::OpenCircle:
                screen.circleOpened = true;
                break;
            case LoadStep::Kind::Set:
                switch (step->target) {
                case Target::OriginX: screen.originX = step->text; screen.plateSet = true; break;
                case Target::OriginY: screen.originY = step->text; break;
                case Target::PlateZ: screen.plateZ = step->text; break;
                case Target::FarX: screen.farX = step->position; break;
                case Target::FarY: screen.farY = step->position; break;
                case Target::X: screen.edits[step->slot][0] = step->text; break;
                case Target::Y: screen.edits[step->slot][1] = step->text; break;
                case Target::Width: screen.edits[step->slot][2] = step->text; break;
                case Target::Height: screen.edits[step->slot][3] = step->text; break;
                case Target::Z: screen.edits[step->slot][4] = step->text; break;
                }
                break;
            }
        }
    } catch (const ConversionError &) {
        FUZZ_CHECK(!"LOAD refused a file SAVE wrote");
    }
    FUZZ_CHECK(screen.ended);
    FUZZ_CHECK(screen.circleOpened == job.circle.has_value());

    // Open slots come back with the same texts and numbers. A record that is
    // thirteen "0" lines cannot be told from a closed slot's: its plate
    // values, all "0", are then not applied.
    bool plateInFile = false;
    for (int i = 0; i < 3; ++i) {
        if (!*slots[i])
            continue;
        const SlotValues &s = **slots[i];
        const std::string(&e)[5] = screen.edits[i];
        FUZZ_CHECK(e[0] == s.x);
        FUZZ_CHECK(e[1] == s.y);
        FUZZ_CHECK(strToInt(e[2]) == strToInt(s.x2));
        FUZZ_CHECK(strToInt(e[3]) == strToInt(s.y2));
        FUZZ_CHECK(strToInt(e[4]) == strToInt(s.z));
        static constexpr std::size_t recordStart[] = {0, 14, 28};
        for (std::size_t k = recordStart[i]; k < recordStart[i] + 13; ++k)
            plateInFile = plateInFile || lines[k] != "0";
    }
    FUZZ_CHECK(screen.plateSet == plateInFile);
    if (plateInFile) {
        // The origin edits read what LOAD writes into them, the plate Z edit
        // is read by the next SAVE: whole numbers all three.
        FUZZ_CHECK(fuzz::isNumber(screen.originX) && fuzz::isNumber(screen.originY)
                   && fuzz::isNumber(screen.plateZ));
        FUZZ_CHECK(screen.originX == job.plate.originX);
        FUZZ_CHECK(screen.originY == job.plate.originY);
        FUZZ_CHECK(screen.plateZ == job.plate.plateZ);
        FUZZ_CHECK(screen.farX == job.plate.farX);
        FUZZ_CHECK(screen.farY == job.plate.farY);
    }
    return 0;
}
