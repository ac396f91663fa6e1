// The full edition's recognition of a plate from the reduced edition, fed any
// bytes: a file taken for one is exactly what the reduced SAVE writes for the
// plate it gives back (line for line, either line end), and never a job.

#include "check.h"

#include "jobcheck.h"
#include "reducedjob.h"
#include "reducedplate.h"
#include "textlines.h"

#include <cstdint>
#include <string>

using namespace perciva::jobfile;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::optional<ReducedPlateFile> plate = readReducedPlate(bytes);
    if (!plate)
        return 0;
    FUZZ_CHECK(plate->holes.size() <= 2);
    FUZZ_CHECK(!checkJob(bytes).isJob);
    std::vector<ReducedHole> holes;
    for (const ReducedPlateHole &h : plate->holes)
        holes.push_back({h.x, h.y, std::to_string(h.x2), std::to_string(h.y2), std::to_string(h.z)});
    const std::string saved =
        reducedJobText({plate->originX, plate->originY, plate->plateZ}, holes);
    FUZZ_CHECK(splitLines(saved) == splitLines(bytes));
    return 0;
}
