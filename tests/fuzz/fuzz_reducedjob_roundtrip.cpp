// SAVE then LOAD in the reduced edition: every file SAVE writes, LOAD reads
// back to the same edits; and SAVE refuses exactly the jobs it cannot write
// so. The input is the screen as text, one field per line: how many hole
// slots are open ('0', '1' or '2'), origin X, origin Y, plate Z, then X, Y,
// X2, Y2, Z of hole slot 1 and hole slot 2.

#include "savemodel.h"

#include "reducedjob.h"
#include "textlines.h"
#include "wholenumber.h"

#include <cstdint>

using namespace perciva;
using namespace perciva::jobfile;

namespace {

// What SAVE must refuse, in the order it reads each open slot: plate Z and
// Z, then the depth; origin X and X2, then their sum; origin Y and Y2, then
// theirs; last the texts it copies, which must read back as themselves.
fuzz::Verdict verdict(const ReducedPlate &p, const std::vector<ReducedHole> &open)
{
    for (const ReducedHole &h : open) {
        const fuzz::Verdict v = fuzz::slotVerdict({{p.plateZ, h.z}, {p.originX, h.x2}, {p.originY, h.y2}},
                                                  {&h.x, &h.y}, {"..."});
        if (v != fuzz::Verdict::Saved)
            return v;
    }
    return fuzz::Verdict::Saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::vector<std::string> f = fuzz::fields(std::string_view(reinterpret_cast<const char *>(data), size));
    f.resize(14);
    const ReducedPlate plate{f[1], f[2], f[3]};
    const std::size_t openCount = f[0] == "2" ? 2 : f[0] == "1" ? 1 : 0;
    std::vector<ReducedHole> open;
    for (std::size_t i = 0; i < openCount; ++i)
        open.push_back({f[4 + 5 * i], f[5 + 5 * i], f[6 + 5 * i], f[7 + 5 * i], f[8 + 5 * i]});

    std::string bytes;
    if (!fuzz::savedAsExpected(verdict(plate, open), [&] { bytes = reducedJobText(plate, open); }))
        return 0;

    // LOAD: the origin edits hold what their lines set when the width and
    // height lines subtract them.
    ReducedJobReader reader(splitLines(bytes));
    std::string originX, originY, plateZ;
    std::string edits[2][5]; // X, Y, X2, Y2, Z
    try {
        while (const std::optional<ReducedLoadStep> s = reader.next()) {
            std::string(&e)[5] = edits[s->slot];
            switch (s->field) {
            case ReducedField::None: break;
            case ReducedField::OriginX: originX = s->text; break;
            case ReducedField::OriginY: originY = s->text; break;
            case ReducedField::PlateZ: plateZ = s->text; break;
            case ReducedField::X: e[0] = s->text; break;
            case ReducedField::Y: e[1] = s->text; break;
            case ReducedField::Depth: e[4] = s->text; break;
            case ReducedField::Width: e[2] = std::to_string(std::int64_t{s->value} - strToInt(originX)); break;
            case ReducedField::Height: e[3] = std::to_string(std::int64_t{s->value} - strToInt(originY)); break;
            }
        }
    } catch (const ConversionError &) {
        FUZZ_CHECK(!"LOAD refused a file SAVE wrote");
    }
    FUZZ_CHECK(reader.endMarkerMet());
    if (!open.empty()) {
        FUZZ_CHECK(originX == plate.originX);
        FUZZ_CHECK(originY == plate.originY);
        FUZZ_CHECK(plateZ == plate.plateZ);
    }
    for (std::size_t i = 0; i < open.size(); ++i) {
        const ReducedHole &h = open[i];
        FUZZ_CHECK(edits[i][0] == h.x);
        FUZZ_CHECK(edits[i][1] == h.y);
        FUZZ_CHECK(strToInt(edits[i][2]) == strToInt(h.x2));
        FUZZ_CHECK(strToInt(edits[i][3]) == strToInt(h.y2));
        FUZZ_CHECK(strToInt(edits[i][4]) == strToInt(h.z));
    }
    return 0;
}
